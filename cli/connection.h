// Finding the adapter: -p (or taconfig's stored port) to a device by the
// platform's port names (cli/port_naming.h), the port opened, then --speed
// alone, or the speed remembered for the device first and the full probe after it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "cli/status_line.h"
#include "serial/serial_device.h"

namespace ta::cli {

// tactl's own default port: [Setting] Port in ZEL/tactl.conf, which
// detect --write sets; taconfig's and taupdate's stored ports are their own.
std::string TactlConfPath();
// The port tactl uses without -p: its own default, else taconfig's stored
// port (StoredTaconfigPort), else COM1.
std::string DefaultPort();
// Makes `portName` tactl's default; false with `error` set when the file
// cannot be written.
bool SaveDefaultPort(const std::string& portName, std::string& error);

struct PortChoice {
  std::string name;    // as the user gave it, or the default one
  std::string device;  // the device path
};
// The port the options name. Failure 1 when the name names no device.
PortChoice ChoosePort(const GlobalOptions& options, const Output& output);

// The COM port `port` is ("COM3"), named so in any case or, on Windows, by its
// device path (\\.\COM3); nothing for a port named by another path.
std::optional<std::string> PortComName(const PortChoice& port);

// The speeds to try, in order: the forced one alone, else the remembered one
// first and then the rest of the adapter's speeds, fastest first.
std::vector<std::int32_t> SpeedsToTry(std::optional<std::int32_t> forced,
                                      std::optional<std::int32_t> remembered);

// "COM1 (/dev/ttyS0)", or the device alone when it was named so.
std::string ShownPort(const PortChoice& port);

// "cannot open COM1 (/dev/ttyS0): Permission denied", with the platform's hint
// (on Linux the dialout group, on EACCES); "in use by another program" when
// another program holds it.
std::string PortOpenProblem(const PortChoice& port, const PortError& error);

// What came back while speeds were tried and nothing identified itself.
enum class ProbeAnswer {
  kNothing,        // not a byte: no adapter, no cable, or switched off
  kNotTheAdapter,  // bytes, but not the adapter's answer: a wrong speed or another device
  kError,          // an ERROR result: a device that speaks AT, but refuses the identification
};
// Sorts the replies to the identification command, one for each speed tried.
ProbeAnswer ClassifyProbeReplies(std::span<const std::string> replies);

struct FoundAdapter {
  enum class Result { kFound, kPortUnavailable, kNoAdapter } result = Result::kNoAdapter;
  std::int32_t speed = 0;                      // kFound: the speed it answered at
  PortError error;                             // kPortUnavailable: why
  ProbeAnswer answer = ProbeAnswer::kNothing;  // kNoAdapter: what came back instead
  std::string sample;                          // kNoAdapter: the first bytes that came back
};
// What FindAdapter tells while it works: each speed before it is tried, and
// a wait for another program that holds the speed memory (speed_memory.h).
struct ProbeProgress {
  std::function<void(std::int32_t speed)> trying;
  std::function<void()> waitingForSpeedMemory;
};
// Opens `device` and runs the handshake at SpeedsToTry; the port stays open
// only when the adapter was found, and the speed is then remembered.
FoundAdapter FindAdapter(const std::string& device, std::optional<std::int32_t> forcedSpeed,
                         const ProbeProgress& progress = {});

// On a terminal, the status that says tactl waits for another program that
// holds the speed memory, shown on `status`.
std::function<void()> ShowWaitForSpeedMemory(StatusLine& status);

// Why nothing identified itself on `port`, in words: "no answer on COM1
// (/dev/ttyUSB0) at any speed; …".
std::string NoAdapterProblem(const PortChoice& port, const FoundAdapter& found,
                             std::optional<std::int32_t> forcedSpeed);

// The adapter on the chosen port for the life of the object; the port is
// closed at the end. Failure 2 or 3 when it cannot be had.
class AdapterLink {
 public:
  AdapterLink(const GlobalOptions& options, const Output& output);
  ~AdapterLink();
  AdapterLink(const AdapterLink&) = delete;
  AdapterLink& operator=(const AdapterLink&) = delete;

  const PortChoice& Port() const { return port_; }
  std::int32_t Speed() const { return speed_; }

 private:
  PortChoice port_;
  std::int32_t speed_ = 0;
};

}  // namespace ta::cli
