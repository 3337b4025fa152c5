// A device that runs on a ManualClock (the in-process simulated adapter) made
// to keep real time, for a program that talks to the simulated adapter as to
// the box itself ("try it without the box" in the browser): its clock is kept
// in step with a real one, and where a wait would move it ahead (to the next
// reply, or by the wait's time-out) the caller sleeps until real time has
// caught up.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "serial/clock.h"
#include "serial/serial_device.h"

namespace ta::sim {

class RealTimeDevice final : public SerialDevice {
 public:
  // Blocks the caller for about `duration` of `realClock`.
  using Sleep = std::function<void(std::chrono::milliseconds duration)>;

  RealTimeDevice(std::shared_ptr<SerialDevice> device, std::shared_ptr<ManualClock> deviceClock,
                 std::shared_ptr<Clock> realClock, Sleep sleep);

  bool Open(const std::string& path) override;
  bool Configure(std::int32_t bitsPerSecond) override;
  void Close() override;
  bool IsOpen() const override { return device_->IsOpen(); }
  long Write(const char* data, std::size_t size) override;
  WaitResult WaitWritable(std::chrono::milliseconds timeout) override;
  WaitResult WaitDrained(std::chrono::milliseconds timeout) override;
  long OutputQueued() override;
  long InputQueued() override;
  long Read(char* buffer, std::size_t size) override;
  WaitResult WaitReadable(std::chrono::milliseconds timeout) override;
  PortError LastError() const override { return device_->LastError(); }

 private:
  // Moves the device's clock on to the real time.
  void Follow();
  // Sleeps while the device's clock is ahead of the real time.
  void CatchUp();

  std::shared_ptr<SerialDevice> device_;
  std::shared_ptr<ManualClock> deviceClock_;
  std::shared_ptr<Clock> realClock_;
  Sleep sleep_;
  std::int64_t offsetMs_;  // the device's clock less the real one
};

}  // namespace ta::sim
