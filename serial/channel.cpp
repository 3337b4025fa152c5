#include "serial/channel.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "serial/system_serial.h"
#include "serial/text.h"

namespace ta {

namespace {

// The port handle and the line buffer: module state, one per process.
struct Channel {
  std::shared_ptr<SerialDevice> device = MakeSystemSerialDevice();
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  PortResolver resolver;
  std::function<void()> idleHook;
  std::chrono::milliseconds idleEvery{20};
  std::string lineBuffer;
  // How far ReadLine's two searches of the line buffer have settled; the
  // buffer only grows at its end until a line is taken from its front.
  struct LineSearch {
    int opening = -1;  // position of the first CR LF, once found
    int openingFrom = 0;
    int closingFrom = 0;  // in the text behind the first CR LF
  } lineSearch;
  PortError lastError;
  LineTraceHook trace;
  WaitEnd lastWaitEnd = WaitEnd::kFound;
  WriteEnd lastWriteEnd = WriteEnd::kDrained;
  std::uint64_t bytesWritten = 0;
  std::int64_t idleLastMs = 0;  // on `clock`, when the idle hook last ran
};

Channel& TheChannel() {
  static Channel channel;
  return channel;
}

// Apart from the channel, so that a signal handler can set it: it is constant-
// initialised and lock-free, which the channel's other state is not.
std::atomic<bool> linkAbandoned{false};
static_assert(std::atomic<bool>::is_always_lock_free);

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

// The idle hook runs once its period has passed since it last ran; every wait
// of the link blocks at most until then, and a read that brings bytes checks
// too, so that a peer streaming without pause cannot starve the window.
void RunIdleHookIfDue() {
  Channel& channel = TheChannel();
  if (!channel.idleHook) return;
  const std::int64_t now = channel.clock->Milliseconds();
  if (now >= channel.idleLastMs && now - channel.idleLastMs < channel.idleEvery.count()) return;
  channel.idleLastMs = now;
  channel.idleHook();
}

std::chrono::milliseconds UntilIdleHookIsDue() {
  const Channel& channel = TheChannel();
  if (!channel.idleHook) return std::chrono::milliseconds::max();
  const std::int64_t left =
      channel.idleLastMs + channel.idleEvery.count() - channel.clock->Milliseconds();
  return std::chrono::milliseconds(std::clamp<std::int64_t>(left, 1, channel.idleEvery.count()));
}

// Blocks until input may be waiting or the clock's next whole second begins,
// running the idle hook meanwhile. False when the device is gone.
bool WaitForInput() {
  Channel& channel = TheChannel();
  const auto slice = std::min(channel.clock->ToNextSecond(), UntilIdleHookIsDue());
  const WaitResult result = channel.device->WaitReadable(slice);
  RunIdleHookIfDue();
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

// Writes every byte and waits for the output queue to empty, all within the
// write time-out, in slices that let the idle hook run.
WriteEnd WriteBlock(const char* data, std::size_t size) {
  Channel& channel = TheChannel();
  SerialDevice& device = *channel.device;
  const std::int64_t deadline = channel.clock->Milliseconds() + kWriteConstant.count() +
                                kWritePerByte.count() * static_cast<std::int64_t>(size);
  auto remaining = [&] {
    return std::chrono::milliseconds(
        std::max<std::int64_t>(deadline - channel.clock->Milliseconds(), 0));
  };
  auto slice = [&] { return std::min(remaining(), UntilIdleHookIsDue()); };
  std::size_t done = 0;
  while (done < size) {
    if (LinkAbandoned()) return WriteEnd::kTimeLimit;
    const long n = device.Write(data + done, size - done);
    if (n < 0) return WriteEnd::kDeviceGone;
    if (n > 0) {
      Trace(TraceEvent::kWritten, std::string_view(data + done, static_cast<std::size_t>(n)));
      done += static_cast<std::size_t>(n);
      channel.bytesWritten += static_cast<std::uint64_t>(n);
      if (done == size) break;
    }
    if (remaining().count() == 0) return WriteEnd::kTimeLimit;
    const WaitResult room = device.WaitWritable(slice());
    RunIdleHookIfDue();
    if (room == WaitResult::kGone) return WriteEnd::kDeviceGone;
  }
  for (;;) {
    const WaitResult drained = device.WaitDrained(slice());
    if (drained == WaitResult::kReady) return WriteEnd::kDrained;
    if (drained == WaitResult::kGone) return WriteEnd::kDeviceGone;
    RunIdleHookIfDue();
    if (remaining().count() == 0 || LinkAbandoned()) return WriteEnd::kTimeLimit;
  }
}

}  // namespace

void SetPortResolver(PortResolver resolver) {
  TheChannel().resolver = std::move(resolver);
}

void SetSerialBackend(std::shared_ptr<SerialDevice> device, std::shared_ptr<Clock> clock) {
  Channel& channel = TheChannel();
  channel.device->Close();
  channel.device = std::move(device);
  channel.clock = std::move(clock);
  channel.lineBuffer.clear();
  channel.lineSearch = {};
  channel.idleLastMs = channel.clock->Milliseconds();
}

void UseSystemSerialBackend() {
  SetSerialBackend(MakeSystemSerialDevice(), std::make_shared<SystemClock>());
}

ScopedSerialBackend::ScopedSerialBackend(std::shared_ptr<SerialDevice> device,
                                         std::shared_ptr<Clock> clock)
    : previousDevice_(TheChannel().device), previousClock_(TheChannel().clock) {
  SetSerialBackend(std::move(device), std::move(clock));
}

ScopedSerialBackend::~ScopedSerialBackend() {
  SetSerialBackend(std::move(previousDevice_), std::move(previousClock_));
}

void SetIdleHook(std::function<void()> hook, std::chrono::milliseconds every) {
  Channel& channel = TheChannel();
  channel.idleHook = std::move(hook);
  channel.idleEvery = std::max(every, std::chrono::milliseconds(1));
  channel.idleLastMs = channel.clock->Milliseconds();
}

PortError PortLastError() {
  return TheChannel().lastError;
}

void SetLineTraceHook(LineTraceHook hook) {
  TheChannel().trace = std::move(hook);
}

WaitEnd LastWaitEnd() {
  return TheChannel().lastWaitEnd;
}

WriteEnd LastWriteEnd() {
  return TheChannel().lastWriteEnd;
}

std::uint64_t PortBytesWritten() {
  return TheChannel().bytesWritten;
}

void AbandonLink() {
  linkAbandoned.store(true, std::memory_order_relaxed);
}

bool LinkAbandoned() {
  return linkAbandoned.load(std::memory_order_relaxed);
}

void ResumeLink() {
  linkAbandoned.store(false, std::memory_order_relaxed);
}

bool PortOpen(const std::string& name) {
  Channel& channel = TheChannel();
  const std::string path = channel.resolver ? channel.resolver(name) : DefaultPortPath(name);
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
  TheChannel().lastWriteEnd =
      text.empty() ? WriteEnd::kDrained : WriteBlock(text.data(), text.size());
}

void PortWriteBytes(const std::uint8_t* block, std::size_t count) {
  TheChannel().lastWriteEnd = WriteBlock(reinterpret_cast<const char*>(block), count);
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
  int searchFrom = 0;  // what lies before cannot hold a match, however the text grows
  while (!timeLimit.Passed() && !LinkAbandoned()) {
    const Intake intake = TakeWaitingInput(collected);
    if (intake == Intake::kGone) {
      end = WaitEnd::kDeviceGone;
      break;
    }
    if (intake == Intake::kSome) {
      const GrowingFind search = FindInGrowingText(collected, expected, searchFrom);
      if (search.found >= 0) {
        end = WaitEnd::kFound;
        break;
      }
      searchFrom = search.resumeAt;
      RunIdleHookIfDue();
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
  Channel& channel = TheChannel();
  std::string& buffer = channel.lineBuffer;
  Channel::LineSearch& search = channel.lineSearch;
  if (TakeWaitingInput(buffer) != Intake::kSome) return {};
  if (search.opening < 0) {
    const GrowingFind opening = FindInGrowingText(buffer, "\r\n", search.openingFrom);
    search.openingFrom = opening.resumeAt;
    if (opening.found < 0) return {};
    search.opening = opening.found;
  }
  const std::string_view rest = std::string_view(buffer).substr(search.opening + 2);
  const GrowingFind closing = FindInGrowingText(rest, "\r\n", search.closingFrom);
  search.closingFrom = closing.resumeAt;
  if (closing.found < 0) return {};
  std::string line(rest.substr(0, static_cast<std::size_t>(closing.found)));
  buffer.erase(0, static_cast<std::size_t>(search.opening + 2 + closing.found + 2));
  search = {};
  return line;
}

std::string WaitLine(std::uint32_t limit) {
  WaitEnd& end = TheChannel().lastWaitEnd;
  end = WaitEnd::kTimeLimit;
  const TimeLimit timeLimit(limit);
  while (!timeLimit.Passed() && !LinkAbandoned()) {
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
