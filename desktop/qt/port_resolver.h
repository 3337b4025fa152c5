// Port names mapped to devices by the user: the [Ports] section of the per-user
// file ZEL/ports.conf (for example COM1=/dev/ttyUSB0, or COM1=ttyUSB0 for the
// device under /dev) wins; otherwise the serial link's own mapping applies
// (COMn is /dev/ttyS(n-1), an absolute path as it is).
#pragma once

#include <QString>
#include <string>

namespace ta {

// The device for `portName` according to the ports file at `portsFile`; ""
// when the file maps it to a relative path. The file is read only when it is
// a regular file, so a FIFO or a device of that name cannot stall the caller;
// such a file, or an entry that is refused, is ignored with a warning on stderr.
std::string ResolvePortName(const std::string& portName, const QString& portsFile);

// Where the per-user ports file lives (~/.config/ZEL/ports.conf on Linux).
QString PortsFilePath();

// Makes the serial link resolve port names through the per-user ports file
// (installed by the host for as long as it lives), and back to its own rule.
void InstallPortResolver();
void RemovePortResolver();

}  // namespace ta
