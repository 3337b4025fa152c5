// SerialDevice over a termios character device (a real serial port or a pty).
#pragma once

#include <termios.h>

#include <optional>

#include "serial/serial_device.h"

namespace ta {

class PosixSerialDevice final : public SerialDevice {
 public:
  PosixSerialDevice() = default;
  ~PosixSerialDevice() override;
  PosixSerialDevice(const PosixSerialDevice&) = delete;
  PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

  bool Open(const std::string& path) override;
  bool Configure(std::int32_t bitsPerSecond) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  long Write(const char* data, std::size_t size) override;
  WaitResult WaitWritable(std::chrono::milliseconds timeout) override;
  WaitResult WaitDrained(std::chrono::milliseconds timeout) override;
  long OutputQueued() override;
  long InputQueued() override;
  long Read(char* buffer, std::size_t size) override;
  WaitResult WaitReadable(std::chrono::milliseconds timeout) override;
  PortError LastError() const override { return lastError_; }

 private:
  void RecordError(int code);

  int fd_ = -1;
  // The terminal settings found at open, put back at close as terminal programs do,
  // so that a port opened by mistake is left as it was.
  std::optional<termios> settingsAtOpen_;
  std::int32_t bitsPerSecond_ = 9600;
  PortError lastError_;
};

}  // namespace ta
