// SerialDevice over a browser page's serial port (PagePort, Web Serial), with
// the channel's semantics where Web Serial has no call for them:
// - the speed is set by opening the port again at it (Configure reopens it);
// - Web Serial counts no bytes waiting to go out and has no drain. A write is
//   "taken" once the promise of the page's write() has settled, which happens
//   when the browser holds the bytes in its own small buffer (the page opens
//   the port with a bufferSize of about one firmware chunk); "output empty"
//   is then taken as that plus the time the bytes need on the line at the
//   port's speed, counted on the link's clock. A peer that stops reading
//   (flow control held) leaves the write in flight, so the channel's write
//   time-out ends it, as on Linux;
// - a port lost mid-run (unplugged) reads as the device gone, as a vanished
//   tty does on Linux.
// Every wait gives the page its turn (PagePort::WaitForNews), on a clock that
// a hidden tab does not slow.
#pragma once

#include <memory>

#include "serial/clock.h"
#include "serial/page_port.h"
#include "serial/serial_device.h"

namespace ta {

class PagePortDevice final : public SerialDevice {
 public:
  // Bounds on the page's open and close, which settle in milliseconds on a
  // working port; a port the user is still choosing has none.
  static constexpr std::chrono::milliseconds kOpenLimit{10'000};
  static constexpr std::chrono::milliseconds kCloseLimit{5'000};

  PagePortDevice(std::unique_ptr<PagePort> port, std::shared_ptr<Clock> clock);
  ~PagePortDevice() override;
  PagePortDevice(const PagePortDevice&) = delete;
  PagePortDevice& operator=(const PagePortDevice&) = delete;

  bool Open(const std::string& path) override;
  bool Configure(std::int32_t bitsPerSecond) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  long Write(const char* data, std::size_t size) override;
  WaitResult WaitWritable(std::chrono::milliseconds timeout) override;
  WaitResult WaitDrained(std::chrono::milliseconds timeout) override;
  long OutputQueued() override;
  long InputQueued() override;
  long Read(char* buffer, std::size_t size) override;
  WaitResult WaitReadable(std::chrono::milliseconds timeout) override;
  PortError LastError() const override { return lastError_; }

 private:
  // Opens the page's port at `bitsPerSecond` and waits for the outcome.
  bool OpenAt(std::int32_t bitsPerSecond);
  // Waits while the port is in `state`, at most `limit` (none: no limit).
  void WaitWhile(PagePort::State state, std::chrono::milliseconds limit);
  bool Gone() { return port_->CurrentState() == PagePort::State::kGone; }
  // Milliseconds the line still needs for the bytes written, as far as the clock tells.
  std::int64_t LineTimeLeftMs();

  std::unique_ptr<PagePort> port_;
  std::shared_ptr<Clock> clock_;
  bool open_ = false;
  std::int32_t bitsPerSecond_ = 9600;
  std::size_t inFlight_ = 0;       // bytes of the write in flight
  std::int64_t lineFreeAtMs_ = 0;  // when the bytes written have left, at the line's pace
  PortError lastError_;
};

}  // namespace ta
