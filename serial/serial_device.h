// The OS side of one serial port, behind a small interface so that tests and
// the in-process simulator can stand in for it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ta {

enum class WaitResult { kReady, kTimeout, kGone };

// Why the last open failed: the OS error number (0 when none) and its text.
struct PortError {
  int code = 0;
  std::string message;
};

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // Opens the device at `path` for exclusive use.
  virtual bool Open(const std::string& path) = 0;
  // Raw 8 data bits, no parity, one stop bit, CTS output flow, at `bitsPerSecond`.
  virtual bool Configure(std::int32_t bitsPerSecond) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Bytes accepted (may be fewer than asked, 0 when the device would block), -1 on failure.
  virtual long Write(const char* data, std::size_t size) = 0;
  // Blocks until more bytes can be written, the time-out passes or the device is gone.
  virtual WaitResult WaitWritable(std::chrono::milliseconds timeout) = 0;
  // Blocks until the output queue is empty, the time-out passes or the device is gone.
  virtual WaitResult WaitDrained(std::chrono::milliseconds timeout) = 0;
  // Bytes not yet sent; -1 when the device is gone.
  virtual long OutputQueued() = 0;

  // Bytes waiting to be read; -1 when the device is gone.
  virtual long InputQueued() = 0;
  // Reads up to `size` waiting bytes; returns the count, 0 or -1 when nothing could be read.
  virtual long Read(char* buffer, std::size_t size) = 0;
  // Blocks until input is waiting, the time-out passes or the device is gone.
  virtual WaitResult WaitReadable(std::chrono::milliseconds timeout) = 0;

  virtual PortError LastError() const = 0;
};

}  // namespace ta
