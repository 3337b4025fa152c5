/*
 * Wraps a device that runs on a manual clock so that its time follows a real one. The operations
 * here first bring the device's clock up to real time and then forward the call. The three waits
 * may push that clock ahead, so they sleep off the lead before they return.
 */
#include "sim/real_time_device.h"

namespace ta::sim {

// The offset is read from the members, since the parameters have been moved from by then. With the
// device at 5000 and the real clock at 100000 it is -95000, so real time 100250 maps to 5250.
RealTimeDevice::RealTimeDevice(std::shared_ptr<SerialDevice> device,
                               std::shared_ptr<ManualClock> deviceClock,
                               std::shared_ptr<Clock> realClock, Sleep sleep)
    : device_(std::move(device)),
      deviceClock_(std::move(deviceClock)),
      realClock_(std::move(realClock)),
      sleep_(std::move(sleep)),
      offsetMs_(deviceClock_->NowMs() - realClock_->Milliseconds()) {}

void RealTimeDevice::Follow() {
  deviceClock_->AdvanceTo(realClock_->Milliseconds() + offsetMs_);
}

void RealTimeDevice::CatchUp() {
  // A wait that left the device at 5400 when real time maps to 5250 sleeps 150 ms; no lead means
  // no sleep.
  const std::int64_t aheadMs = deviceClock_->NowMs() - (realClock_->Milliseconds() + offsetMs_);
  if (aheadMs > 0) sleep_(std::chrono::milliseconds(aheadMs));
}

bool RealTimeDevice::Open(const std::string& path) {
  Follow();
  return device_->Open(path);
}

bool RealTimeDevice::Configure(std::int32_t bitsPerSecond) {
  Follow();
  return device_->Configure(bitsPerSecond);
}

void RealTimeDevice::Close() {
  Follow();
  device_->Close();
}

long RealTimeDevice::Write(const char* data, std::size_t size) {
  Follow();
  return device_->Write(data, size);
}

WaitResult RealTimeDevice::WaitWritable(std::chrono::milliseconds timeout) {
  Follow();
  const WaitResult result = device_->WaitWritable(timeout);
  CatchUp();
  return result;
}

WaitResult RealTimeDevice::WaitDrained(std::chrono::milliseconds timeout) {
  Follow();
  const WaitResult result = device_->WaitDrained(timeout);
  CatchUp();
  return result;
}

long RealTimeDevice::OutputQueued() {
  Follow();
  return device_->OutputQueued();
}

long RealTimeDevice::InputQueued() {
  Follow();
  return device_->InputQueued();
}

long RealTimeDevice::Read(char* buffer, std::size_t size) {
  Follow();
  return device_->Read(buffer, size);
}

WaitResult RealTimeDevice::WaitReadable(std::chrono::milliseconds timeout) {
  Follow();
  const WaitResult result = device_->WaitReadable(timeout);
  CatchUp();
  return result;
}

}  // namespace ta::sim
