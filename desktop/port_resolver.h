// Port names mapped to devices by the user: the [Ports] section of the per-user
// file ZEL/ports.conf (for example COM1=/dev/ttyUSB0) wins; otherwise the serial
// link's own mapping applies (COMn is /dev/ttyS(n-1), an absolute path as it is).
#pragma once

#include <QString>
#include <string>

namespace ta {

// The device for `portName` according to the ports file at `portsFile`.
std::string ResolvePortName(const std::string& portName, const QString& portsFile);

// Where the per-user ports file lives (~/.config/ZEL/ports.conf on Linux).
QString PortsFilePath();

// Makes the serial link resolve port names through the per-user ports file.
void InstallPortResolver();

}  // namespace ta
