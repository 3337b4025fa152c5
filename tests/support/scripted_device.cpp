#include "tests/support/scripted_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ta::test {

void ScriptedDevice::QueueInput(std::string bytes, std::int64_t atMs) {
  if (bytes.empty()) return;
  if (atMs < 0) atMs = clock_->NowMs();
  auto it = std::upper_bound(input_.begin(), input_.end(), atMs,
                             [](std::int64_t t, const Pending& p) { return t < p.atMs; });
  input_.insert(it, Pending{atMs, std::move(bytes)});
}

void ScriptedDevice::QueueInputPieces(const std::vector<std::string>& pieces, std::int64_t gapMs) {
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

std::size_t ScriptedDevice::ReadyBytes() const {
  std::size_t n = 0;
  for (const auto& p : input_) {
    if (p.atMs > clock_->NowMs()) break;
    n += p.bytes.size();
  }
  return n;
}

std::size_t ScriptedDevice::PendingInput() const {
  std::size_t n = 0;
  for (const auto& p : input_) n += p.bytes.size();
  return n;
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
  partialLine_.clear();
}

long ScriptedDevice::Write(const char* data, std::size_t size) {
  if (!open_ || gone_) return -1;
  std::string bytes(data, size);
  writes_.push_back({bytes, clock_->NowMs()});
  drainedAtMs_ = clock_->NowMs() + drainMs_;
  if (responder_) {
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

WaitResult ScriptedDevice::WaitWritable(std::chrono::milliseconds) {
  return gone_ ? WaitResult::kGone : WaitResult::kReady;
}

WaitResult ScriptedDevice::WaitDrained(std::chrono::milliseconds timeout) {
  if (gone_) return WaitResult::kGone;
  const std::int64_t deadline = clock_->NowMs() + timeout.count();
  if (drainedAtMs_ <= deadline) {
    clock_->AdvanceTo(drainedAtMs_);
    return WaitResult::kReady;
  }
  clock_->AdvanceTo(deadline);
  return WaitResult::kTimeout;
}

long ScriptedDevice::OutputQueued() {
  if (gone_) return -1;
  return clock_->NowMs() < drainedAtMs_ ? 1 : 0;
}

long ScriptedDevice::InputQueued() {
  if (gone_) return -1;
  return static_cast<long>(ReadyBytes());
}

long ScriptedDevice::Read(char* buffer, std::size_t size) {
  if (gone_) return -1;
  std::size_t done = 0;
  while (done < size && !input_.empty() && input_.front().atMs <= clock_->NowMs()) {
    auto& front = input_.front();
    const std::size_t n = std::min(size - done, front.bytes.size());
    std::memcpy(buffer + done, front.bytes.data(), n);
    done += n;
    front.bytes.erase(0, n);
    if (front.bytes.empty()) input_.pop_front();
  }
  return static_cast<long>(done);
}

WaitResult ScriptedDevice::WaitReadable(std::chrono::milliseconds timeout) {
  if (gone_) return WaitResult::kGone;
  if (ReadyBytes() > 0) return WaitResult::kReady;
  const std::int64_t deadline = clock_->NowMs() + timeout.count();
  if (!input_.empty() && input_.front().atMs <= deadline) {
    clock_->AdvanceTo(input_.front().atMs);
    return WaitResult::kReady;
  }
  clock_->AdvanceTo(deadline);
  return WaitResult::kTimeout;
}

}  // namespace ta::test
