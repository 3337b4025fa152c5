// How this platform names its serial ports for tactl (posix_port_naming.cpp or
// win32_port_naming.cpp, chosen by the build): on Linux COMn through the
// per-user ports.conf, on Windows the COM names themselves.
#pragma once

#include <string>

#include "serial/ports_conf.h"
#include "serial/serial_device.h"

namespace ta::cli {

// The device a port name from the command line means: a COMn name or a device path.
PortLookup LookUpPortName(const std::string& name);

// taconfig's stored port, else COM1: [Setting] Port in ZEL/taconfig.conf on
// Linux, HKCU\Software\ZEL\taconfig\Setting\Port on Windows (where taconfig,
// as the original program did, keeps it in the registry).
std::string StoredTaconfigPort();

// What a user whom the system refused the port can do about it, or "".
std::string PortPermissionHint(const PortError& error);

// True when the open failed because another program holds the port.
bool PortHeldElsewhere(const PortError& error);

// The per-user file that maps COMn names to devices; "" where the platform
// needs none.
std::string PortsFile();

// The --port option's help: which names this platform takes.
std::string PortOptionHelp();

}  // namespace ta::cli
