/*
 * Plays a serial device in memory on a manual clock. Write records the bytes and hands each
 * completed line to the responder, whose reply is queued in input_ for Read. WaitWritable and
 * WaitDrained move the clock instead of sleeping. Once gone_ is set, reads, writes, waits and
 * queue counts report a lost device.
 */
#include "tests/support/scripted_device.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ta::test {

void ScriptedDevice::QueueInput(std::string bytes, std::int64_t atMs) {
  input_.Add(std::move(bytes), atMs < 0 ? clock_->NowMs() : atMs);
}

void ScriptedDevice::QueueInputPieces(const std::vector<std::string>& pieces, std::int64_t gapMs) {
  // The clock is read once: at time 100 with a gap of 10, three pieces are due at 100, 110 and
  // 120.
  std::int64_t at = clock_->NowMs();
  for (const auto& piece : pieces) {
    QueueInput(piece, at);
    at += gapMs;
  }
}

std::string ScriptedDevice::Written() const {
  std::string all;
  for (const auto& w : writes_) all += w.bytes;
  return all;
}

std::size_t ScriptedDevice::PendingInput() const {
  return input_.Total();
}

bool ScriptedDevice::Open(const std::string& path) {
  if (open_ || path.empty() || (!openablePaths_.empty() && !openablePaths_.count(path))) {
    lastError_ = {ENOENT, std::strerror(ENOENT)};
    return false;
  }
  openedPaths_.push_back(path);
  open_ = true;
  lastError_ = {};
  return true;
}

bool ScriptedDevice::Configure(std::int32_t bitsPerSecond) {
  if (!open_ || (!acceptedSpeeds_.empty() && !acceptedSpeeds_.count(bitsPerSecond))) return false;
  configuredSpeeds_.push_back(bitsPerSecond);
  speed_ = bitsPerSecond;
  return true;
}

void ScriptedDevice::Close() {
  if (open_) ++closeCount_;
  open_ = false;
  // Half a command from before the close must not join the first one after reopening.
  partialLine_.clear();
}

long ScriptedDevice::Write(const char* data, std::size_t size) {
  if (!open_ || gone_) return -1;
  // With room for 3, a write of 5 takes and records 3 bytes, and the next returns 0. SIZE_MAX
  // stands for unlimited room and is never counted down.
  size = std::min(size, writeRoom_);
  if (size == 0) return 0;
  if (writeRoom_ != SIZE_MAX) writeRoom_ -= size;
  std::string bytes(data, size);
  writes_.push_back({bytes, clock_->NowMs()});
  drainedAtMs_ = clock_->NowMs() + drainMs_;
  if (responder_) {
    // A line may span writes: "AT" and then "I\r" reach the responder once, as "ATI\r".
    for (char c : bytes) {
      partialLine_ += c;
      if (c == '\r') {
        std::string reply = responder_(partialLine_);
        partialLine_.clear();
        if (!reply.empty()) QueueInput(std::move(reply));
      }
    }
  }
  return static_cast<long>(size);
}

WaitResult ScriptedDevice::WaitWritable(std::chrono::milliseconds timeout) {
  if (gone_) return WaitResult::kGone;
  if (writeRoom_ > 0) return WaitResult::kReady;
  // Nothing in a wait can make room again, so the whole timeout passes.
  clock_->Advance(timeout);
  return WaitResult::kTimeout;
}

WaitResult ScriptedDevice::WaitDrained(std::chrono::milliseconds timeout) {
  if (gone_) return WaitResult::kGone;
  const std::int64_t deadline = clock_->NowMs() + timeout.count();
  // At time 20 with the drain due at 50, a timeout of 40 is ready at 50, while one of 10 times out
  // at 30.
  if (drainedAtMs_ <= deadline) {
    clock_->AdvanceTo(drainedAtMs_);
    return WaitResult::kReady;
  }
  clock_->AdvanceTo(deadline);
  return WaitResult::kTimeout;
}

long ScriptedDevice::OutputQueued() {
  if (gone_) return -1;
  // The 1 only says that output is still draining; it is not a byte count.
  return clock_->NowMs() < drainedAtMs_ ? 1 : 0;
}

long ScriptedDevice::InputQueued() {
  if (gone_) return -1;
  return static_cast<long>(input_.Ready());
}

long ScriptedDevice::Read(char* buffer, std::size_t size) {
  if (gone_) return -1;
  return static_cast<long>(input_.Read(buffer, size));
}

WaitResult ScriptedDevice::WaitReadable(std::chrono::milliseconds timeout) {
  if (gone_) return WaitResult::kGone;
  return input_.Wait(timeout) ? WaitResult::kReady : WaitResult::kTimeout;
}

}  // namespace ta::test
