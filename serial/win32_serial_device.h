// The Windows serial port: the communications calls of CommPort on a handle
// opened with CreateFile. Built on Windows only.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>

#include "serial/comm_port.h"

namespace ta {

class Win32CommPort final : public CommPort {
 public:
  Win32CommPort() = default;
  ~Win32CommPort() override;
  Win32CommPort(const Win32CommPort&) = delete;
  Win32CommPort& operator=(const Win32CommPort&) = delete;

  std::uint32_t Open(const std::string& path) override;
  bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
  void Close() override;
  std::uint32_t SetLine(std::int32_t bitsPerSecond) override;
  CommStatus Status() override;
  CommTransfer Read(char* buffer, std::size_t size,
                    std::chrono::milliseconds firstByteWait) override;
  CommTransfer Write(const char* data, std::size_t size) override;
  void Pause(std::chrono::milliseconds duration) override;
  std::string ErrorText(std::uint32_t error) override;

 private:
  // Sets the read time-outs for a read that waits up to `firstByteWait` for its first byte.
  bool UseReadWait(std::chrono::milliseconds firstByteWait);

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  // What the driver had at open, put back at close as terminal programs do.
  std::optional<DCB> stateAtOpen_;
  std::optional<COMMTIMEOUTS> timeoutsAtOpen_;
  COMMTIMEOUTS timeouts_{};  // as last set
  bool timeoutsKnown_ = false;
};

}  // namespace ta
