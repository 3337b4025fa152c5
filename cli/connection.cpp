#include "cli/connection.h"

#include <algorithm>

#include "cli/port_naming.h"
#include "cli/speed_memory.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta::cli {

PortChoice ChoosePort(const GlobalOptions& options, const Output& output) {
  PortChoice port{options.port.empty() ? StoredTaconfigPort() : options.port, ""};
  const PortLookup lookup = LookUpPortName(port.name);
  if (!lookup.warning.empty()) output.Warn(lookup.warning);
  if (!lookup.error.empty() || lookup.device.empty()) {
    throw Failure(kExitUsage, lookup.error.empty() ? port.name + " names no device" : lookup.error);
  }
  port.device = lookup.device;
  return port;
}

std::vector<std::int32_t> SpeedsToTry(std::optional<std::int32_t> forced,
                                      std::optional<std::int32_t> remembered) {
  if (forced) return {*forced};
  std::vector<std::int32_t> speeds;
  if (remembered) speeds.push_back(*remembered);
  for (const std::int32_t speed : kLineSpeeds) {
    if (speed != remembered) speeds.push_back(speed);
  }
  return speeds;
}

std::string PortOpenProblem(const PortChoice& port, const PortError& error) {
  std::string text = "cannot open " + port.name;
  if (port.device != port.name) text += " (" + port.device + ")";
  text += ": " + (error.message.empty() ? std::string("unknown reason") : error.message);
  if (const std::string hint = PortPermissionHint(error); !hint.empty()) text += "; " + hint;
  return text;
}

FoundAdapter FindAdapter(const std::string& device, std::optional<std::int32_t> forcedSpeed) {
  if (!PortOpen(device)) return {FoundAdapter::Result::kPortUnavailable, 0, PortLastError()};
  for (const std::int32_t speed : SpeedsToTry(forcedSpeed, LoadRememberedSpeed(device))) {
    if (TryLineSpeed(speed)) {
      SaveRememberedSpeed(device, speed);
      return {FoundAdapter::Result::kFound, speed, {}};
    }
  }
  PortClose();
  return {FoundAdapter::Result::kNoAdapter, 0, {}};
}

AdapterLink::AdapterLink(const GlobalOptions& options, const Output& output)
    : port_(ChoosePort(options, output)) {
  const FoundAdapter found = FindAdapter(port_.device, options.speed);
  switch (found.result) {
    case FoundAdapter::Result::kPortUnavailable:
      throw Failure(kExitPort, PortOpenProblem(port_, found.error));
    case FoundAdapter::Result::kNoAdapter:
      throw Failure(kExitNoAdapter,
                    "no adapter answered on " + port_.device +
                        (options.speed ? " at " + std::to_string(*options.speed) + " bit/s"
                                       : " at any speed"));
    case FoundAdapter::Result::kFound:
      speed_ = found.speed;
      output.Note("adapter found on " + port_.device + " at " + std::to_string(speed_) + " bit/s");
      break;
  }
}

AdapterLink::~AdapterLink() {
  PortClose();
}

}  // namespace ta::cli
