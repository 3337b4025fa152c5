// The Windows communications calls that the Windows serial device is made of,
// in plain types: the device's logic (comm_port_device) runs over this, so that
// it can be tried against a stand-in on any platform, and win32_serial_device
// gives the real calls.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ta {

// Win32 error numbers (winerror.h) that the device tells apart.
namespace win32_error {
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kInvalidHandle = 6;
inline constexpr std::uint32_t kNotReady = 21;
inline constexpr std::uint32_t kGenFailure = 31;
inline constexpr std::uint32_t kSharingViolation = 32;
inline constexpr std::uint32_t kInvalidParameter = 87;
inline constexpr std::uint32_t kBrokenPipe = 109;
inline constexpr std::uint32_t kOperationAborted = 995;
inline constexpr std::uint32_t kDeviceNotConnected = 1167;
}  // namespace win32_error

// ClearCommError: the queue counts, or the error that the call failed with.
struct CommStatus {
  std::uint32_t error = 0;  // 0 when the call succeeded
  std::size_t inQueue = 0;
  std::size_t outQueue = 0;
  bool outputHeld = false;  // sending waits for CTS or DSR
};

// ReadFile or WriteFile: bytes moved, and the error when the call failed.
struct CommTransfer {
  std::uint32_t error = 0;
  std::size_t count = 0;
};

class CommPort {
 public:
  virtual ~CommPort() = default;

  // CreateFile for exclusive use; 0 or the error. A device that is not a
  // communications port (no comm state) does not open.
  virtual std::uint32_t Open(const std::string& path) = 0;
  virtual bool IsOpen() const = 0;
  // Puts back the line settings and time-outs found at open, then closes.
  virtual void Close() = 0;

  // SetCommState with 8N1, CTS and DSR output flow at `bitsPerSecond`, other
  // fields as the driver reports them; the write time-out of 100 ms a byte. 0 or the error.
  virtual std::uint32_t SetLine(std::int32_t bitsPerSecond) = 0;

  virtual CommStatus Status() = 0;
  // Up to `size` bytes. With a zero `firstByteWait` only what is queued, at
  // once; otherwise it also waits up to that long for a first byte and returns
  // as soon as one came.
  virtual CommTransfer Read(char* buffer, std::size_t size,
                            std::chrono::milliseconds firstByteWait) = 0;
  // Returns once every byte was taken or the driver's write time-out passed.
  virtual CommTransfer Write(const char* data, std::size_t size) = 0;

  virtual void Pause(std::chrono::milliseconds duration) = 0;
  // The system's text for an error number.
  virtual std::string ErrorText(std::uint32_t error) = 0;
};

}  // namespace ta
