#include "serial/page_port_device.h"

#include <algorithm>
#include <cerrno>

#include "serial/channel.h"

namespace ta {

namespace {

using State = PagePort::State;

// Ten bits a byte on the line: a start bit, eight data bits, a stop bit.
std::int64_t LineTimeMs(std::size_t bytes, std::int32_t bitsPerSecond) {
  return (static_cast<std::int64_t>(bytes) * 10'000 + bitsPerSecond - 1) / bitsPerSecond;
}

}  // namespace

PagePortDevice::PagePortDevice(std::unique_ptr<PagePort> port, std::shared_ptr<Clock> clock)
    : port_(std::move(port)), clock_(std::move(clock)) {}

PagePortDevice::~PagePortDevice() {
  if (open_) port_->StartClose();
}

void PagePortDevice::WaitWhile(State state, std::chrono::milliseconds limit) {
  const std::int64_t deadline = clock_->Milliseconds() + limit.count();
  while (port_->CurrentState() == state && !LinkAbandoned()) {
    const std::int64_t left = deadline - clock_->Milliseconds();
    if (left <= 0) return;
    port_->WaitForNews(std::chrono::milliseconds(left));
  }
}

bool PagePortDevice::OpenAt(std::int32_t bitsPerSecond) {
  WaitWhile(State::kClosing, kCloseLimit);
  port_->StartOpen(bitsPerSecond);
  WaitWhile(State::kChoosing, std::chrono::hours(24));
  WaitWhile(State::kOpening, kOpenLimit);
  const State state = port_->CurrentState();
  if (state == State::kOpen) {
    open_ = true;
    bitsPerSecond_ = bitsPerSecond;
    inFlight_ = 0;
    lineFreeAtMs_ = clock_->Milliseconds();
    lastError_ = {};
    return true;
  }
  if (state == State::kOpening || state == State::kChoosing) {
    // Never settled: give it up, so that a late success does not hold the port.
    port_->StartClose();
    lastError_ = {ETIMEDOUT, "the port did not open"};
  } else {
    lastError_ = port_->Failure();
    if (lastError_.code == 0) lastError_ = {ENODEV, "the port did not open"};
  }
  return false;
}

bool PagePortDevice::Open(const std::string& path) {
  Close();
  if (path.empty()) {
    lastError_ = {ENOENT, "no port"};
    return false;
  }
  return OpenAt(bitsPerSecond_);
}

bool PagePortDevice::Configure(std::int32_t bitsPerSecond) {
  if (!open_ || bitsPerSecond <= 0 || Gone()) return false;
  if (bitsPerSecond == bitsPerSecond_) return true;
  // Web Serial takes the speed only when it opens the port.
  Close();
  return OpenAt(bitsPerSecond);
}

void PagePortDevice::Close() {
  if (!open_) return;
  open_ = false;
  inFlight_ = 0;
  // At once, not after the output drains: the page drops the write in flight.
  port_->StartClose();
  WaitWhile(State::kClosing, kCloseLimit);
}

std::int64_t PagePortDevice::LineTimeLeftMs() {
  return std::max<std::int64_t>(lineFreeAtMs_ - clock_->Milliseconds(), 0);
}

long PagePortDevice::Write(const char* data, std::size_t size) {
  if (!open_ || Gone()) return -1;
  if (port_->WriteInFlight()) return 0;
  if (size == 0) return 0;
  port_->StartWrite(data, size);
  inFlight_ = size;
  lineFreeAtMs_ =
      std::max(lineFreeAtMs_, clock_->Milliseconds()) + LineTimeMs(size, bitsPerSecond_);
  return static_cast<long>(size);
}

WaitResult PagePortDevice::WaitWritable(std::chrono::milliseconds timeout) {
  const std::int64_t deadline = clock_->Milliseconds() + timeout.count();
  for (;;) {
    if (!open_ || Gone()) return WaitResult::kGone;
    if (!port_->WriteInFlight()) return WaitResult::kReady;
    const std::int64_t left = deadline - clock_->Milliseconds();
    if (left <= 0) return WaitResult::kTimeout;
    port_->WaitForNews(std::chrono::milliseconds(left));
  }
}

WaitResult PagePortDevice::WaitDrained(std::chrono::milliseconds timeout) {
  const std::int64_t deadline = clock_->Milliseconds() + timeout.count();
  for (;;) {
    if (!open_ || Gone()) return WaitResult::kGone;
    const bool taken = !port_->WriteInFlight();
    if (taken && LineTimeLeftMs() == 0) return WaitResult::kReady;
    const std::int64_t left = deadline - clock_->Milliseconds();
    if (left <= 0) return WaitResult::kTimeout;
    // Until the browser has the bytes, or then for as long as the line needs them.
    port_->WaitForNews(std::chrono::milliseconds(taken ? std::min(left, LineTimeLeftMs()) : left));
  }
}

long PagePortDevice::OutputQueued() {
  if (!open_ || Gone()) return -1;
  const bool inFlight = port_->WriteInFlight();
  if (!inFlight) inFlight_ = 0;
  // The bytes the line still needs time for, at least those the browser has not taken.
  const std::int64_t onLine = LineTimeLeftMs() * bitsPerSecond_ / 10'000;
  return static_cast<long>(std::max<std::int64_t>(onLine, static_cast<std::int64_t>(inFlight_)));
}

long PagePortDevice::InputQueued() {
  if (!open_) return -1;
  // Bytes that came before the port was lost are still handed out.
  const std::size_t waiting = port_->InputWaiting();
  if (waiting > 0) return static_cast<long>(waiting);
  return Gone() ? -1 : 0;
}

long PagePortDevice::Read(char* buffer, std::size_t size) {
  if (!open_) return -1;
  const std::size_t got = port_->TakeInput(buffer, size);
  if (got == 0 && Gone()) return -1;
  return static_cast<long>(got);
}

WaitResult PagePortDevice::WaitReadable(std::chrono::milliseconds timeout) {
  const std::int64_t deadline = clock_->Milliseconds() + timeout.count();
  for (;;) {
    if (!open_) return WaitResult::kGone;
    if (port_->InputWaiting() > 0) return WaitResult::kReady;
    if (Gone()) return WaitResult::kGone;
    const std::int64_t left = deadline - clock_->Milliseconds();
    if (left <= 0) return WaitResult::kTimeout;
    port_->WaitForNews(std::chrono::milliseconds(left));
  }
}

}  // namespace ta
