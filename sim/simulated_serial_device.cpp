/*
 * Plays a serial port in process: written bytes go to the interpreter one at a time, and its
 * replies enter an input queue stamped with the time they arrive. Time is the shared manual clock,
 * which the drain wait moves forward instead of sleeping. With pacing on, line time delays both
 * directions, and a hangup takes effect only when the queued input is gone.
 */
#include "sim/simulated_serial_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ta::sim {

namespace {
// Configure refuses any speed not in this list.
constexpr std::int32_t kDriverSpeeds[] = {230400, 115200, 57600, 38400, 19200,
                                          9600,   4800,   2400,  1200};
constexpr std::int64_t kDripGapMs = 1;

// Rounds up, so that nothing is due before its last bit has passed: 1041 us gives 2 ms, 0 stays 0.
std::int64_t CeilMs(std::int64_t micros) {
  return (micros + 999) / 1000;
}
}  // namespace

SimulatedSerialDevice::SimulatedSerialDevice(std::shared_ptr<ManualClock> clock, AdapterModel model)
    : clock_(std::move(clock)), interpreter_(std::move(model)), input_(clock_) {
  // The observer holds this object's address, so the object must not move while the interpreter
  // can call it.
  interpreter_.SetLineObserver([this](const std::string& line) { lines_.push_back(line); });
  interpreter_.SetClock([clock = clock_] { return clock->NowMs(); });
}

void SimulatedSerialDevice::SetFaults(const Faults& faults) {
  faults_ = faults;
  interpreter_.SetFaults(faults);
}

bool SimulatedSerialDevice::AddFault(std::string_view name) {
  // Works on a copy, so an unknown name changes neither the faults kept here nor the
  // interpreter's; a known one adds to those already on.
  Faults faults = faults_;
  if (!ApplyFault(name, faults)) return false;
  SetFaults(faults);
  return true;
}

std::string SimulatedSerialDevice::Written() const {
  std::string all;
  for (const WriteRecord& w : writes_) all += w.bytes;
  return all;
}

void SimulatedSerialDevice::ClearRecords() {
  writes_.clear();
  writeAttempts_ = 0;
  lines_.clear();
  configuredSpeeds_.clear();
}

bool SimulatedSerialDevice::IsGone() const {
  // Replies queued before a hangup stay readable; the device counts as gone once they have been
  // taken.
  return gone_ || (hangupPending_ && input_.Empty());
}

bool SimulatedSerialDevice::Hears() const {
  const std::int32_t wanted = interpreter_.Model().speed;
  return wanted == kAnySpeed || wanted == speed_;
}

std::int64_t SimulatedSerialDevice::LineMicros(std::size_t bytes) const {
  if (!paced_ || speed_ <= 0) return 0;
  // Ten bits a byte, in microseconds: 10 bytes at 9600 take 10416. Without pacing, or before a
  // speed is set, the line takes no time.
  return static_cast<std::int64_t>(bytes) * 10'000'000 / speed_;
}

void SimulatedSerialDevice::Schedule(const std::string& reply, std::int64_t heardMs) {
  if (reply.empty()) return;
  // A reply never lands before the one scheduled ahead of it, which keeps the bytes in order even
  // if the latency is lowered between writes.
  std::int64_t at = std::max(heardMs + latencyMs_, lastScheduledMs_);
  if (!faults_.drip) {
    at += CeilMs(LineMicros(reply.size()));
    input_.Add(reply, at);
  } else {
    for (const char byte : reply) {
      // Bytes land at least 1 ms apart, also across replies: with the last one at 100 and this
      // reply due at 100, they come at 101, 102, 103.
      at = std::max(at, lastScheduledMs_ + kDripGapMs);
      input_.Add(std::string(1, byte), at);
      lastScheduledMs_ = at;
    }
  }
  lastScheduledMs_ = at;
}

bool SimulatedSerialDevice::Open(const std::string& path) {
  // An empty set of openable paths admits every path except the empty one.
  const bool known = openablePaths_.empty() || openablePaths_.count(path) > 0;
  if (open_ || path.empty() || !known || IsGone()) {
    const int code = open_ ? EBUSY : (IsGone() ? EIO : ENOENT);
    lastError_ = {code, std::strerror(code)};
    return false;
  }
  open_ = true;
  lastError_ = {};
  return true;
}

bool SimulatedSerialDevice::Configure(std::int32_t bitsPerSecond) {
  if (!open_ || std::find(std::begin(kDriverSpeeds), std::end(kDriverSpeeds), bitsPerSecond) ==
                    std::end(kDriverSpeeds)) {
    return false;
  }
  configuredSpeeds_.push_back(bitsPerSecond);
  speed_ = bitsPerSecond;
  return true;
}

void SimulatedSerialDevice::Close() {
  // Only a close of an open port is counted, but the input is dropped and the interpreter told
  // each time.
  if (open_) ++closeCount_;
  open_ = false;
  input_.Clear();  // the driver drops what nobody read
  // As tasim does on the program's last close.
  interpreter_.PortClosed();
}

long SimulatedSerialDevice::Write(const char* data, std::size_t size) {
  // Attempts count even when the write fails; only accepted writes are recorded.
  ++writeAttempts_;
  if (!open_ || IsGone()) return -1;
  writes_.push_back({std::string(data, size), clock_->NowMs()});
  // A write starts when the line is free: at 9600 with pacing, 10 bytes written at 1000 ms hold it
  // until 1010416 us, and a second write made meanwhile starts there.
  const std::int64_t startUs = std::max(clock_->NowMs() * 1000, sendFreeUs_);
  sendFreeUs_ = startUs + LineMicros(size);
  // At the wrong speed the bytes still use line time and count as written, but the adapter gets
  // none of them.
  if (!Hears()) return static_cast<long>(size);
  // A hangup stops the feeding midway, yet the full size is reported, as the sender cannot tell.
  for (std::size_t i = 0; i < size && !hangupPending_; ++i) {
    const std::int64_t heardMs = CeilMs(startUs + LineMicros(i + 1));
    Schedule(interpreter_.Feed(std::string_view(data + i, 1)), heardMs);
    if (interpreter_.HangupDue()) hangupPending_ = true;
  }
  return static_cast<long>(size);
}

WaitResult SimulatedSerialDevice::WaitWritable(std::chrono::milliseconds) {
  return IsGone() ? WaitResult::kGone : WaitResult::kReady;
}

WaitResult SimulatedSerialDevice::WaitDrained(std::chrono::milliseconds timeout) {
  if (IsGone()) return WaitResult::kGone;
  // Rounded up to a whole millisecond, so that OutputQueued gives 0 once the clock has reached it.
  const std::int64_t drainedMs = CeilMs(sendFreeUs_);
  const std::int64_t deadline = clock_->NowMs() + timeout.count();
  if (drainedMs <= deadline) {
    clock_->AdvanceTo(drainedMs);
    return WaitResult::kReady;
  }
  clock_->AdvanceTo(deadline);
  return WaitResult::kTimeout;
}

long SimulatedSerialDevice::OutputQueued() {
  if (IsGone()) return -1;
  const std::int64_t leftUs = sendFreeUs_ - clock_->NowMs() * 1000;
  if (leftUs <= 0 || speed_ <= 0) return 0;
  // Rounds up, so a byte partly sent still counts: 1500 us left at 9600 gives 2.
  return static_cast<long>((leftUs * speed_ + 9'999'999) / 10'000'000);  // bytes still on the line
}

long SimulatedSerialDevice::InputQueued() {
  if (!open_ || IsGone()) return -1;
  return static_cast<long>(input_.Ready());
}

long SimulatedSerialDevice::Read(char* buffer, std::size_t size) {
  if (!open_ || IsGone()) return -1;
  return static_cast<long>(input_.Read(buffer, size));
}

WaitResult SimulatedSerialDevice::WaitReadable(std::chrono::milliseconds timeout) {
  // After a hangup with nothing left to read this reports the loss at once instead of using up the
  // timeout.
  if (!open_ || IsGone()) return WaitResult::kGone;
  return input_.Wait(timeout) ? WaitResult::kReady : WaitResult::kTimeout;
}

}  // namespace ta::sim
