// The per-user file that names the ports on Linux, without Qt: ZEL/ports.conf
// ([Ports] COM1=/dev/ttyUSB0), an INI file as QSettings writes it. Windows
// needs none: its COM names are the ports themselves.
#pragma once

#include <string>
#include <string_view>

#include "base/ini_text.h"
#include "base/small_files.h"
#include "base/user_folders.h"

namespace ta {

// --- What a mapping names, pure ----------------------------------------------

struct DevicePath {
  std::string path;   // the device, when the value names one
  std::string error;  // why it does not
};

// An absolute path is used as it is; a bare device name ("ttyUSB0") means
// /dev/ttyUSB0; any other relative path is refused, since it would depend on
// the directory the program happens to start in.
DevicePath DeviceFromMapping(std::string_view value);

// Why `path` cannot go into ports.conf or tactl.conf, or "": a control
// character (a line break would start a line of its own, such as a second
// [Ports]), or anything else the INI text would not read back as written.
std::string UnwritablePathProblem(std::string_view path);

// UserConfigFolder()/ports.conf.
std::string PortsConfPath();

// --- Port names --------------------------------------------------------------

struct PortLookup {
  std::string device;           // the device path; "" when the name names nothing
  std::string warning;          // something the user should hear about (the file was ignored)
  std::string error;            // why the name names nothing
  bool refusedMapping = false;  // the ports file maps the name to something that is no device
};

// A port name as users give it: COMn (in any case) through the [Ports] section
// of the ports file at `portsConfPath` (a non-regular file is ignored with a
// warning), else /dev/ttyS(n-1); a device path or bare device name by the
// rules of DeviceFromMapping.
PortLookup LookUpPort(const std::string& name, const std::string& portsConfPath);

}  // namespace ta
