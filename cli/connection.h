// Finding the adapter: -p (or taconfig's stored port) to a device by the
// platform's port names (cli/port_naming.h), the port opened, then --speed
// alone, or the speed remembered for the device first and the full probe after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "serial/serial_device.h"

namespace ta::cli {

struct PortChoice {
  std::string name;    // as the user gave it, or the stored one
  std::string device;  // the device path
};
// The port the options name. Failure 1 when the name names no device.
PortChoice ChoosePort(const GlobalOptions& options, const Output& output);

// The speeds to try, in order: the forced one alone, else the remembered one
// first and then the rest of the adapter's speeds, fastest first.
std::vector<std::int32_t> SpeedsToTry(std::optional<std::int32_t> forced,
                                      std::optional<std::int32_t> remembered);

// "cannot open COM1 (/dev/ttyS0): Permission denied", with the platform's hint
// (on Linux the dialout group, on EACCES).
std::string PortOpenProblem(const PortChoice& port, const PortError& error);

struct FoundAdapter {
  enum class Result { kFound, kPortUnavailable, kNoAdapter } result;
  std::int32_t speed = 0;  // kFound: the speed it answered at
  PortError error;         // kPortUnavailable: why
};
// Opens `device` and runs the handshake at SpeedsToTry; the port stays open
// only when the adapter was found, and the speed is then remembered.
FoundAdapter FindAdapter(const std::string& device, std::optional<std::int32_t> forcedSpeed);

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
