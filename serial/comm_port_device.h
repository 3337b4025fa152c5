// SerialDevice over the Windows communications calls (CommPort), with the
// channel's semantics: queue counts from ClearCommError, "wait until readable"
// as a first-byte read whose byte is kept for the next Read, waits bounded by
// the caller's time-out on an injectable clock, and every failed call that is
// not a time-out or a cleared line error read as the device gone.
#pragma once

#include <memory>
#include <string>

#include "serial/clock.h"
#include "serial/comm_port.h"
#include "serial/serial_device.h"

namespace ta {

class CommPortDevice final : public SerialDevice {
 public:
  CommPortDevice(std::unique_ptr<CommPort> port, std::shared_ptr<Clock> clock);
  ~CommPortDevice() override;
  CommPortDevice(const CommPortDevice&) = delete;
  CommPortDevice& operator=(const CommPortDevice&) = delete;

  bool Open(const std::string& path) override;
  bool Configure(std::int32_t bitsPerSecond) override;
  void Close() override;
  bool IsOpen() const override { return port_->IsOpen(); }
  long Write(const char* data, std::size_t size) override;
  WaitResult WaitWritable(std::chrono::milliseconds timeout) override;
  WaitResult WaitDrained(std::chrono::milliseconds timeout) override;
  long OutputQueued() override;
  long InputQueued() override;
  long Read(char* buffer, std::size_t size) override;
  WaitResult WaitReadable(std::chrono::milliseconds timeout) override;
  PortError LastError() const override { return lastError_; }

 private:
  // True when a call that failed with `error` leaves the device usable.
  bool Survives(std::uint32_t error);
  // Sleeps a slice of what is left until `deadlineMs`; false once it has passed.
  bool PauseUntil(std::int64_t deadlineMs, std::chrono::milliseconds slice);

  std::unique_ptr<CommPort> port_;
  std::shared_ptr<Clock> clock_;
  std::string firstBytes_;  // taken by WaitReadable, handed out first by Read
  std::int32_t bitsPerSecond_ = 9600;
  PortError lastError_;
};

}  // namespace ta
