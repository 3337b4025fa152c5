#include "serial/channel.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "serial/posix_serial_device.h"
#include "serial/text.h"

namespace ta {

namespace {

// The port handle and the line buffer: module state, one per process.
struct Channel {
  std::shared_ptr<SerialDevice> device = std::make_shared<PosixSerialDevice>();
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  PortResolver resolver;
  std::function<void()> idleHook;
  std::chrono::milliseconds idleEvery{20};
  std::string lineBuffer;
  PortError lastError;
  std::string lastPath;
  LineTraceHook trace;
  WaitEnd lastWaitEnd = WaitEnd::kFound;
};

Channel& TheChannel() {
  static Channel channel;
  return channel;
}

void Trace(TraceEvent event, std::string_view bytes) {
  if (TheChannel().trace) TheChannel().trace(event, bytes);
}

// Write time-out: 100 ms a byte, plus a little for the system to take the call.
constexpr std::chrono::milliseconds kWritePerByte{100};
constexpr std::chrono::milliseconds kWriteConstant{500};

enum class Intake { kNothing, kSome, kGone };

// Takes every byte waiting into `into`; a zero byte ends what this read contributes.
Intake TakeWaitingInput(std::string& into) {
  SerialDevice& device = *TheChannel().device;
  const long waiting = device.InputQueued();
  if (waiting < 0) return Intake::kGone;
  if (waiting == 0) return Intake::kNothing;
  std::string buffer(static_cast<std::size_t>(waiting), '\0');
  const long got = device.Read(buffer.data(), buffer.size());
  if (got <= 0) return Intake::kGone;  // queued bytes that cannot be read: the device went away
  Trace(TraceEvent::kRead, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  into.append(buffer.data(), ::strnlen(buffer.data(), static_cast<std::size_t>(got)));
  return Intake::kSome;
}

// Blocks until input may be waiting or the clock's next whole second begins,
// running the idle hook meanwhile. False when the device is gone.
bool WaitForInput() {
  Channel& channel = TheChannel();
  auto slice = channel.clock->ToNextSecond();
  if (channel.idleHook) slice = std::min(slice, channel.idleEvery);
  const WaitResult result = channel.device->WaitReadable(slice);
  if (channel.idleHook) channel.idleHook();
  return result != WaitResult::kGone;
}

// The whole-second time-limit rule: over once more seconds than the limit have passed.
class TimeLimit {
 public:
  explicit TimeLimit(std::uint32_t limit)
      : limit_(static_cast<std::uint16_t>(limit)), start_(TheChannel().clock->Seconds()) {}
  bool Passed() const { return TheChannel().clock->Seconds() - start_ > limit_; }

 private:
  std::uint16_t limit_;
  std::uint32_t start_;
};

void WriteBlock(const char* data, std::size_t size) {
  SerialDevice& device = *TheChannel().device;
  const auto deadline =
      std::chrono::steady_clock::now() + kWriteConstant + kWritePerByte * static_cast<long>(size);
  auto remaining = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
  };
  std::size_t done = 0;
  while (done < size) {
    const long n = device.Write(data + done, size - done);
    if (n < 0) return;
    if (n > 0)
      Trace(TraceEvent::kWritten, std::string_view(data + done, static_cast<std::size_t>(n)));
    done += static_cast<std::size_t>(n);
    if (done < size &&
        (remaining().count() <= 0 || device.WaitWritable(remaining()) != WaitResult::kReady)) {
      return;
    }
  }
  device.WaitDrained(std::max(remaining(), std::chrono::milliseconds(0)));
}

}  // namespace

std::string DefaultPortPath(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  if (name.size() > 3 && name.starts_with("COM")) {
    int number = 0;
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec == std::errc() && end == last && number >= 1 && name[3] != '0') {
      return "/dev/ttyS" + std::to_string(number - 1);
    }
  }
  return {};
}

void SetPortResolver(PortResolver resolver) {
  TheChannel().resolver = std::move(resolver);
}

void SetSerialBackend(std::shared_ptr<SerialDevice> device, std::shared_ptr<Clock> clock) {
  Channel& channel = TheChannel();
  channel.device->Close();
  channel.device = std::move(device);
  channel.clock = std::move(clock);
  channel.lineBuffer.clear();
}

void UseSystemSerialBackend() {
  SetSerialBackend(std::make_shared<PosixSerialDevice>(), std::make_shared<SystemClock>());
}

void SetIdleHook(std::function<void()> hook, std::chrono::milliseconds every) {
  TheChannel().idleHook = std::move(hook);
  TheChannel().idleEvery = std::max(every, std::chrono::milliseconds(1));
}

PortError PortLastError() {
  return TheChannel().lastError;
}

std::string PortLastPath() {
  return TheChannel().lastPath;
}

void SetLineTraceHook(LineTraceHook hook) {
  TheChannel().trace = std::move(hook);
}

WaitEnd LastWaitEnd() {
  return TheChannel().lastWaitEnd;
}

bool PortOpen(const std::string& name) {
  Channel& channel = TheChannel();
  const std::string path = channel.resolver ? channel.resolver(name) : DefaultPortPath(name);
  channel.lastPath = path;
  if (path.empty()) {
    channel.lastError = {ENOENT, "no device is configured for " + name};
    return false;
  }
  const bool opened = channel.device->Open(path);
  channel.lastError = opened ? PortError{} : channel.device->LastError();
  Trace(TraceEvent::kNote, "open " + name + " (" + path +
                               "): " + (opened ? std::string("ok") : channel.lastError.message));
  return opened;
}

bool PortSetSpeed(std::int32_t speed) {
  const bool set = TheChannel().device->Configure(speed);
  Trace(TraceEvent::kNote, "speed " + std::to_string(speed) + (set ? "" : ": refused"));
  return set;
}

void PortClose() {
  if (TheChannel().device->IsOpen()) Trace(TraceEvent::kNote, "close");
  TheChannel().device->Close();
}

void PortWrite(const std::string& text) {
  if (text.empty()) return;
  WriteBlock(text.data(), text.size());
}

void PortWriteBytes(const std::uint8_t* block, std::size_t count) {
  WriteBlock(reinterpret_cast<const char*>(block), count);
}

bool PortOutputEmpty() {
  // A vanished device holds nothing back; saying "empty" lets callers move on instead of waiting
  // forever.
  return TheChannel().device->OutputQueued() <= 0;
}

std::string ReadUntil(const std::string& expected, std::uint32_t limit) {
  std::string collected;
  WaitEnd& end = TheChannel().lastWaitEnd;
  end = WaitEnd::kTimeLimit;
  const TimeLimit timeLimit(limit);
  while (!timeLimit.Passed()) {
    const Intake intake = TakeWaitingInput(collected);
    if (intake == Intake::kGone) {
      end = WaitEnd::kDeviceGone;
      break;
    }
    if (intake == Intake::kSome) {
      if (Find(collected, expected) >= 0) {
        end = WaitEnd::kFound;
        break;
      }
      continue;
    }
    if (!WaitForInput()) {
      end = WaitEnd::kDeviceGone;
      break;
    }
  }
  return collected;
}

std::string ReadLine() {
  std::string& buffer = TheChannel().lineBuffer;
  if (TakeWaitingInput(buffer) != Intake::kSome) return {};
  const int opening = Find(buffer, "\r\n");
  if (opening < 0) return {};
  const std::string rest = Tail(buffer, opening + 2);
  const int closing = Find(rest, "\r\n");
  if (closing < 0) return {};
  std::string line = Head(rest, closing);
  buffer = Tail(rest, closing + 2);
  return line;
}

std::string WaitLine(std::uint32_t limit) {
  WaitEnd& end = TheChannel().lastWaitEnd;
  end = WaitEnd::kTimeLimit;
  const TimeLimit timeLimit(limit);
  while (!timeLimit.Passed()) {
    std::string line = ReadLine();
    if (!line.empty()) {
      end = WaitEnd::kFound;
      return line;
    }
    if (!WaitForInput()) {
      end = WaitEnd::kDeviceGone;
      break;
    }
  }
  return {};
}

}  // namespace ta
