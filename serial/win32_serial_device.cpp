/*
 * Drives a Windows communications port through one exclusive, blocking handle and reports outcomes
 * as Windows error codes, 0 meaning success. Open remembers the line state and time-outs it found,
 * and Close puts them back, so the two frame all other use of the handle. SetLine sets speed,
 * framing and flow control and makes reads return at once. Read then adjusts the driver's
 * time-outs for its own wait, with a copy of the last ones set to spare needless driver calls.
 */
#include "serial/win32_serial_device.h"

#include <algorithm>
#include <memory>

#include "base/win32_text.h"
#include "serial/channel.h"
#include "serial/comm_port_device.h"
#include "serial/port_path.h"
#include "serial/system_serial.h"

namespace ta {

namespace {

// The driver's write time-out: 100 ms for each byte written.
constexpr DWORD kWriteMsPerByte = 100;

}  // namespace

Win32CommPort::~Win32CommPort() {
  Close();
}

// Members are filled in only after the handle has proved to be a port, so a failed open leaves the
// object closed. A port held from before is closed first in either case.
std::uint32_t Win32CommPort::Open(const std::string& path) {
  Close();
  // No sharing: Windows gives the port to one program at a time.
  const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError();
  DCB state{};
  state.DCBlength = sizeof state;
  if (!::GetCommState(handle, &state)) {  // not a communications port
    // Taken before CloseHandle, which may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    return error;
  }
  // Unreadable time-outs do not fail the open: Close then restores none, and the next UseReadWait
  // sets its own without comparing.
  COMMTIMEOUTS timeouts{};
  if (::GetCommTimeouts(handle, &timeouts)) {
    timeoutsAtOpen_ = timeouts;
    timeouts_ = timeouts;
    timeoutsKnown_ = true;
  }
  stateAtOpen_ = state;
  handle_ = handle;
  return 0;
}

void Win32CommPort::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  // Restoring needs the live handle, so it comes before CloseHandle.
  if (stateAtOpen_) ::SetCommState(handle_, &*stateAtOpen_);
  if (timeoutsAtOpen_) ::SetCommTimeouts(handle_, &*timeoutsAtOpen_);
  ::CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  stateAtOpen_.reset();
  timeoutsAtOpen_.reset();
  timeoutsKnown_ = false;
}

std::uint32_t Win32CommPort::SetLine(std::int32_t bitsPerSecond) {
  if (!IsOpen()) return win32_error::kInvalidHandle;
  // The driver's present state is the starting point, so fields not named below keep their values.
  DCB state{};
  state.DCBlength = sizeof state;
  if (!::GetCommState(handle_, &state)) return ::GetLastError();
  state.BaudRate = static_cast<DWORD>(bitsPerSecond);
  state.ByteSize = 8;
  state.Parity = NOPARITY;
  state.StopBits = ONESTOPBIT;
  state.fBinary = TRUE;
  state.fParity = FALSE;
  // Output is held while CTS or DSR is off; Status reports that as its last item.
  state.fOutxCtsFlow = TRUE;
  state.fOutxDsrFlow = TRUE;
  if (!::SetCommState(handle_, &state)) return ::GetLastError();

  COMMTIMEOUTS timeouts{};
  if (!::GetCommTimeouts(handle_, &timeouts)) return ::GetLastError();
  // 50 bytes get 5,000 ms, plus the driver's own constant, which stays as it was.
  timeouts.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
  // Reads take what is queued and return at once, until a wait asks otherwise.
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  timeouts.ReadTotalTimeoutConstant = 0;
  if (!::SetCommTimeouts(handle_, &timeouts)) return ::GetLastError();
  timeouts_ = timeouts;
  timeoutsKnown_ = true;
  return 0;
}

// Returns false with the reason left in GetLastError, which Read picks up directly. A wait of 250
// ms gives MAXDWORD, MAXDWORD, 250. The constant stays below MAXDWORD because Windows gives the
// combination its meaning only then.
bool Win32CommPort::UseReadWait(std::chrono::milliseconds firstByteWait) {
  COMMTIMEOUTS wanted = timeouts_;
  wanted.ReadIntervalTimeout = MAXDWORD;
  if (firstByteWait.count() <= 0) {
    wanted.ReadTotalTimeoutMultiplier = 0;
    wanted.ReadTotalTimeoutConstant = 0;
  } else {
    // MAXDWORD, MAXDWORD, N: what is queued at once, else the first byte within N ms.
    wanted.ReadTotalTimeoutMultiplier = MAXDWORD;
    wanted.ReadTotalTimeoutConstant =
        static_cast<DWORD>(std::clamp<std::int64_t>(firstByteWait.count(), 1, MAXDWORD - 1));
  }
  // Polling reads repeat the same wait, so an unchanged setting skips the driver call. The
  // comparison counts only once timeouts_ is known to match the driver.
  if (timeoutsKnown_ && wanted.ReadIntervalTimeout == timeouts_.ReadIntervalTimeout &&
      wanted.ReadTotalTimeoutMultiplier == timeouts_.ReadTotalTimeoutMultiplier &&
      wanted.ReadTotalTimeoutConstant == timeouts_.ReadTotalTimeoutConstant) {
    return true;
  }
  if (!::SetCommTimeouts(handle_, &wanted)) return false;
  timeouts_ = wanted;
  timeoutsKnown_ = true;
  return true;
}

CommStatus Win32CommPort::Status() {
  if (!IsOpen()) return {win32_error::kInvalidHandle};
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(handle_, &errors, &status)) return {::GetLastError()};
  return {0, status.cbInQue, status.cbOutQue, status.fCtsHold || status.fDsrHold};
}

// An error of 0 with a count of 0 means that nothing came within the wait.
CommTransfer Win32CommPort::Read(char* buffer, std::size_t size,
                                 std::chrono::milliseconds firstByteWait) {
  if (!IsOpen()) return {win32_error::kInvalidHandle};
  if (!UseReadWait(firstByteWait)) return {::GetLastError()};
  DWORD got = 0;
  // Cut to what a DWORD holds; a plain cast of a larger size would drop its high bits.
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
  if (!::ReadFile(handle_, buffer, asked, &got, nullptr)) return {::GetLastError(), got};
  return {0, got};
}

// The count may be below `size`, and it is given along with an error too, so a caller must go on
// from the count.
CommTransfer Win32CommPort::Write(const char* data, std::size_t size) {
  if (!IsOpen()) return {win32_error::kInvalidHandle};
  DWORD sent = 0;
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
  if (!::WriteFile(handle_, data, asked, &sent, nullptr)) return {::GetLastError(), sent};
  return {0, sent};
}

void Win32CommPort::Pause(std::chrono::milliseconds duration) {
  ::Sleep(static_cast<DWORD>(std::clamp<std::int64_t>(duration.count(), 0, MAXDWORD - 1)));
}

std::string Win32CommPort::ErrorText(std::uint32_t error) {
  return WindowsErrorText(error);
}

std::shared_ptr<SerialDevice> MakeSystemSerialDevice() {
  return std::make_shared<CommPortDevice>(std::make_unique<Win32CommPort>(),
                                          std::make_shared<SystemClock>());
}

std::string DefaultPortPath(const std::string& name) {
  return WindowsPortPath(name);
}

}  // namespace ta
