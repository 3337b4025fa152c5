/*
 * Names ports on Linux from two per-user files, ports.conf for the COM mappings and taconfig.conf
 * for the stored port, and reads the cause of a failed open from its errno value.
 */
#include <cerrno>

#include "cli/port_naming.h"
#include "cli/translation.h"

namespace ta::cli {

PortLookup LookUpPortName(const std::string& name) {
  return LookUpPort(name, PortsConfPath());
}

std::string StoredTaconfigPort() {
  std::string text;
  std::string error;
  ReadRegularFile(UserConfigFolder() + "/taconfig.conf", text, error);
  const auto port = IniValue(text, "Setting", "Port");
  // A key that is absent and one that is empty both end in COM1.
  return port && !port->empty() ? *port : "COM1";
}

std::string PortPermissionHint(const PortError& error) {
  // Only EACCES is answered with the group advice; other codes give no hint.
  if (error.code != EACCES) return {};
  return _(
      "to use serial ports your user must be in the dialout group (sudo adduser $USER "
      "dialout, then log in again)");
}

bool PortHeldElsewhere(const PortError& error) {
  return error.code == EBUSY;
}

std::string PortsFile() {
  return PortsConfPath();
}

std::string PortOptionHelp() {
  return _(
      "COM1 to COM9 (through ports.conf) or a device such as /dev/ttyUSB0; "
      "default: the port detect --write chose, else taconfig's, else COM1");
}

}  // namespace ta::cli
