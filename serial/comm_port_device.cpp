#include "serial/comm_port_device.h"

#include <algorithm>
#include <cstring>

#include "base/messages.h"

namespace ta {

namespace {

// Drivers report a write time-out either as a short count or as one of these.
constexpr std::uint32_t kSemaphoreTimeout = 121;
constexpr std::uint32_t kCounterTimeout = 1121;

constexpr std::chrono::milliseconds kHoldPoll{10};

}  // namespace

CommPortDevice::CommPortDevice(std::unique_ptr<CommPort> port, std::shared_ptr<Clock> clock)
    : port_(std::move(port)), clock_(std::move(clock)) {}

CommPortDevice::~CommPortDevice() {
  Close();
}

bool CommPortDevice::Survives(std::uint32_t error) {
  if (error == kSemaphoreTimeout || error == kCounterTimeout) return true;
  // A line error (a framing error while the speeds are probed) stops every
  // read and write of a port set to abort on errors until ClearCommError.
  if (error == win32_error::kOperationAborted) return port_->Status().error == 0;
  return false;
}

bool CommPortDevice::PauseUntil(std::int64_t deadlineMs, std::chrono::milliseconds slice) {
  const std::int64_t left = deadlineMs - clock_->Milliseconds();
  if (left <= 0) return false;
  port_->Pause(std::clamp(slice, std::chrono::milliseconds(1), std::chrono::milliseconds(left)));
  return true;
}

bool CommPortDevice::Open(const std::string& path) {
  Close();
  const std::uint32_t error = path.empty() ? win32_error::kFileNotFound : port_->Open(path);
  if (error != 0) {
    std::string text = port_->ErrorText(error);
    // Windows opens a port for one program at a time and says "access denied" to the next.
    if (error == win32_error::kAccessDenied || error == win32_error::kSharingViolation) {
      text = Said("in use by another program (%1)", {text});
    }
    lastError_ = {static_cast<int>(error), text};
    return false;
  }
  lastError_ = {};
  return true;
}

bool CommPortDevice::Configure(std::int32_t bitsPerSecond) {
  if (!IsOpen() || bitsPerSecond <= 0 || port_->SetLine(bitsPerSecond) != 0) return false;
  bitsPerSecond_ = bitsPerSecond;
  return true;
}

void CommPortDevice::Close() {
  if (port_->IsOpen()) port_->Close();
  firstBytes_.clear();
}

long CommPortDevice::Write(const char* data, std::size_t size) {
  if (!IsOpen()) return -1;
  const CommTransfer sent = port_->Write(data, size);
  if (sent.error == 0 || Survives(sent.error) || sent.count > 0) {
    return static_cast<long>(sent.count);
  }
  return -1;
}

WaitResult CommPortDevice::WaitWritable(std::chrono::milliseconds timeout) {
  // The write itself waited for the driver's time-out; more room comes only
  // once flow control lets the line send again.
  const std::int64_t deadline = clock_->Milliseconds() + timeout.count();
  for (;;) {
    const CommStatus status = port_->Status();
    if (status.error != 0) return WaitResult::kGone;
    if (!status.outputHeld) return WaitResult::kReady;
    if (!PauseUntil(deadline, kHoldPoll)) return WaitResult::kTimeout;
  }
}

WaitResult CommPortDevice::WaitDrained(std::chrono::milliseconds timeout) {
  const std::int64_t deadline = clock_->Milliseconds() + timeout.count();
  for (;;) {
    const CommStatus status = port_->Status();
    if (status.error != 0) return WaitResult::kGone;
    if (status.outQueue == 0) return WaitResult::kReady;
    // About as long as the queued bytes need on the line (10 bits a byte).
    const auto lineTime = std::chrono::milliseconds(static_cast<std::int64_t>(status.outQueue) *
                                                    10'000 / bitsPerSecond_);
    if (!PauseUntil(deadline, lineTime)) return WaitResult::kTimeout;
  }
}

long CommPortDevice::OutputQueued() {
  if (!IsOpen()) return -1;
  const CommStatus status = port_->Status();
  return status.error != 0 ? -1 : static_cast<long>(status.outQueue);
}

long CommPortDevice::InputQueued() {
  if (!IsOpen()) return -1;
  const CommStatus status = port_->Status();
  // Bytes already taken are handed out even when the device went away after them.
  if (status.error != 0) return firstBytes_.empty() ? -1 : static_cast<long>(firstBytes_.size());
  return static_cast<long>(firstBytes_.size() + status.inQueue);
}

long CommPortDevice::Read(char* buffer, std::size_t size) {
  if (!IsOpen()) return -1;
  const std::size_t kept = std::min(size, firstBytes_.size());
  std::memcpy(buffer, firstBytes_.data(), kept);
  firstBytes_.erase(0, kept);
  if (kept == size) return static_cast<long>(kept);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const CommTransfer got = port_->Read(buffer + kept, size - kept, std::chrono::milliseconds(0));
    if (got.error == 0) return static_cast<long>(kept + got.count);
    if (!Survives(got.error)) break;
  }
  return kept > 0 ? static_cast<long>(kept) : -1;
}

WaitResult CommPortDevice::WaitReadable(std::chrono::milliseconds timeout) {
  if (!IsOpen()) return WaitResult::kGone;
  if (!firstBytes_.empty()) return WaitResult::kReady;
  const CommStatus status = port_->Status();
  if (status.error != 0) return WaitResult::kGone;
  if (status.inQueue > 0) return WaitResult::kReady;
  if (timeout.count() <= 0) return WaitResult::kTimeout;
  // The driver's own wait for a first byte: no polling, and it ends as soon as
  // a byte comes. The byte is kept, so nothing is lost to the wait.
  char byte = 0;
  const CommTransfer got = port_->Read(&byte, 1, timeout);
  if (got.error != 0) return Survives(got.error) ? WaitResult::kTimeout : WaitResult::kGone;
  if (got.count == 0) return WaitResult::kTimeout;
  firstBytes_.push_back(byte);
  return WaitResult::kReady;
}

}  // namespace ta
