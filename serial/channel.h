// The one process-wide port channel: open a port by name, set its speed, write
// command text and collect replies under whole-second time limits.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "serial/clock.h"
#include "serial/serial_device.h"

namespace ta {

// --- Channel set-up -------------------------------------------------------

// Turns a user-visible port name ("COM1") into a device path; "" when it names nothing.
using PortResolver = std::function<std::string(const std::string& name)>;

// The platform's rule (serial/port_path.h): COM1 to COM9 are /dev/ttyS0 to
// /dev/ttyS8 on Linux, COMn is \\.\COMn for any n on Windows; a device path is
// used as it is; anything else names nothing.
std::string DefaultPortPath(const std::string& name);
// Installs the resolver used by PortOpen; an empty function restores DefaultPortPath.
void SetPortResolver(PortResolver resolver);

// Replaces the device and clock behind the channel (tests, the in-process simulator).
// Closes the current port and empties the line buffer.
void SetSerialBackend(std::shared_ptr<SerialDevice> device, std::shared_ptr<Clock> clock);
// Back to the platform's serial device and the system clock.
void UseSystemSerialBackend();

// Puts `device` and `clock` behind the channel while it lives and then gives
// the channel back the ones it had before, so that guards nest: an inner guard
// restores the outer one's device, not the system's. Each change closes the
// port and empties the line buffer, as SetSerialBackend does.
class ScopedSerialBackend {
 public:
  ScopedSerialBackend(std::shared_ptr<SerialDevice> device, std::shared_ptr<Clock> clock);
  ~ScopedSerialBackend();
  ScopedSerialBackend(const ScopedSerialBackend&) = delete;
  ScopedSerialBackend& operator=(const ScopedSerialBackend&) = delete;

 private:
  std::shared_ptr<SerialDevice> previousDevice_;
  std::shared_ptr<Clock> previousClock_;
};

// Called every `every` while the channel waits, in every wait (for input, for
// room to write, for the output queue to empty), so that a GUI keeps painting
// and handles its signals. An empty function removes it.
void SetIdleHook(std::function<void()> hook,
                 std::chrono::milliseconds every = std::chrono::milliseconds(20));

// Why the last PortOpen failed (OS error number and text); code 0 after a success.
PortError PortLastError();

// What goes over the line, for a trace: bytes written, bytes read (as received,
// zero bytes included) and the port's own events (open, speed, close) as text.
enum class TraceEvent { kWritten, kRead, kNote };
using LineTraceHook = std::function<void(TraceEvent event, std::string_view bytes)>;
// Called for every write, read and port event from now on; an empty function removes it.
void SetLineTraceHook(LineTraceHook hook);

// How the last ReadUntil or WaitLine ended: the expected text (or a line) came,
// the time limit passed, or the device went away. The operations keep their
// fixed results; this lets a caller tell a silent adapter from an empty value.
enum class WaitEnd { kFound, kTimeLimit, kDeviceGone };
WaitEnd LastWaitEnd();

// How the last PortWrite or PortWriteBytes ended: every byte written and the
// output queue empty, the write time-out passed first (bytes may not have
// left), or the device went away. The writes keep returning nothing; this lets
// a caller tell a stalled or vanished adapter from one that took the bytes.
enum class WriteEnd { kDrained, kTimeLimit, kDeviceGone };
WriteEnd LastWriteEnd();

// How many bytes the device has taken since the program began (what the trace
// shows written), kept current within a write, so that a caller whose write or
// wait an exception ended (an idle hook's) can tell whether its line went out whole.
std::uint64_t PortBytesWritten();

// Ends the link's current wait and every later one at once, as if its time
// limit had passed, and keeps every later write off the line, so that a program
// asked to end from outside does not go on probing or waiting for the adapter.
// Callers see time-outs and must not retry once LinkAbandoned() holds.
// Safe to call from a signal handler. Stays in force until ResumeLink().
void AbandonLink();
bool LinkAbandoned();
// The link waits and writes again (a new run, a test).
void ResumeLink();

// --- The operations ---------------------------------------------------------

bool PortOpen(const std::string& name);
bool PortSetSpeed(std::int32_t speed);
void PortClose();
// Writes the text and returns once the output queue is empty, the write
// time-out (100 ms a byte) passed, the device went away or the link was
// abandoned (which writes nothing more and ends as a time-out).
void PortWrite(const std::string& text);
void PortWriteBytes(const std::uint8_t* block, std::size_t count);
bool PortOutputEmpty();

// Collects everything received until `expected` occurs in it or more than
// `limit` (taken modulo 65536) whole seconds have passed; returns all of it.
// An abandoned link ends it at once, as a time limit.
std::string ReadUntil(const std::string& expected, std::uint32_t limit);
// One CR LF framed line from the line buffer, or "" (see the channel's notes).
std::string ReadLine();
// The first non-empty ReadLine within `limit` seconds, or "" (at once on an abandoned link).
std::string WaitLine(std::uint32_t limit);

// The acknowledgement wait that follows every command line.
inline constexpr char kAcknowledgement[] = "OK\r\n";
inline constexpr std::uint32_t kAcknowledgementLimitSeconds = 3;
inline std::string AwaitAcknowledgement() {
  return ReadUntil(kAcknowledgement, kAcknowledgementLimitSeconds);
}

}  // namespace ta
