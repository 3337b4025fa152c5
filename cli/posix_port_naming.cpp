#include <cerrno>

#include "cli/port_naming.h"

namespace ta::cli {

PortLookup LookUpPortName(const std::string& name) {
  return LookUpPort(name, PortsConfPath());
}

std::string StoredTaconfigPort() {
  std::string text;
  std::string error;
  ReadRegularFile(UserConfigFolder() + "/taconfig.conf", text, error);
  const auto port = IniValue(text, "Setting", "Port");
  return port && !port->empty() ? *port : "COM1";
}

std::string PortPermissionHint(const PortError& error) {
  if (error.code != EACCES) return {};
  return "to use serial ports your user must be in the dialout group (sudo adduser $USER "
         "dialout, then log in again)";
}

std::string PortsFile() {
  return PortsConfPath();
}

std::string PortOptionHelp() {
  return "COM1 to COM9 (through ports.conf) or a device such as /dev/ttyUSB0; "
         "default: taconfig's stored port";
}

}  // namespace ta::cli
