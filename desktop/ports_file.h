// The per-user ports file, ZEL/ports.conf: its [Ports] section maps a port
// name to a device, one "NAME=DEVICE" a line, for example COM1=/dev/ttyUSB0.
// Pure text cutting; reading the file is port_resolver's job.
#pragma once

#include <string>
#include <string_view>

namespace ta {

// The device written for `name` in the [Ports] section of `text`, or "" when
// there is none. Read as INI files are: blank lines and lines starting with
// ';' or '#' skipped, names and values trimmed, a value in double quotes taken
// as quoted, an unquoted one cut at ';' or '#', the last line of a name winning.
std::string PortsFileEntry(std::string_view text, std::string_view name);

// What an entry names: an absolute path as it is, a bare device name
// ("ttyUSB0") the device of that name under /dev. Any other relative path
// names nothing: `path` is empty and `refusal` says why. An empty entry names
// nothing and needs no reason.
struct PortDevice {
  std::string path;
  std::string refusal;
};
PortDevice DeviceOfEntry(const std::string& entry);

}  // namespace ta
