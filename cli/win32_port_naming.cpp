/*
 * Gives the Windows answers to the command line's questions about ports: the device path for a
 * name, the default port, whether a failed open means the port is taken, and the help text.
 * Questions with no Windows answer get an empty string.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "base/win32_stored_port.h"
#include "cli/port_naming.h"
#include "cli/printable_text.h"
#include "cli/translation.h"
#include "serial/port_path.h"

namespace ta::cli {

PortLookup LookUpPortName(const std::string& name) {
  PortLookup lookup;
  lookup.device = WindowsPortPath(name);
  // An empty path marks a name that was not recognised; only then is error filled in.
  if (lookup.device.empty()) {
    lookup.error =
        Tr("%1 is not a port name (COM1, COM2, ... or a device path such as \\\\.\\COM3)",
           OutsideExcerpt(name));
  }
  return lookup;
}

std::string StoredTaconfigPort() {
  const std::string stored = ReadStoredPort("taconfig");
  return stored.empty() ? "COM1" : stored;
}

std::string PortPermissionHint(const PortError&) {
  // Windows refuses a port only to a second program: the open's own message says so.
  return {};
}

// Tests the same two codes that DevicePortState reports as kInUse, so the two should change
// together.
bool PortHeldElsewhere(const PortError& error) {
  const auto code = static_cast<DWORD>(error.code);
  return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
}

std::string PortsFile() {
  return {};
}

std::string PortOptionHelp() {
  return _(
      "COM1, COM2, ... (COM10 and above too) or a device path such as \\\\.\\COM3; "
      "default: the port detect --write chose, else taconfig's, else COM1");
}

}  // namespace ta::cli
