// The per-user files that name the ports, without Qt: ZEL/ports.conf
// ([Ports] COM1=/dev/ttyUSB0) and the programs' own ZEL/<program>.conf
// ([Setting] Port=COM1), both INI files as QSettings writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serial/small_files.h"

namespace ta {

// --- INI text, pure ---------------------------------------------------------

// The value of `key` in `[section]`, read as QSettings reads INI files: names
// and values trimmed, lines starting with ';' or '#' skipped, a quoted value
// taken between its quotes, an unquoted one cut at ';' or '#', the last line of
// a key winning; nothing when the section or the key is absent.
std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key);

// Every key=value line of `[section]` in file order, read as IniValue reads
// them (a key may come more than once).
std::vector<std::pair<std::string, std::string>> IniEntries(std::string_view text,
                                                            std::string_view section);

// `text` with `key=value` in `[section]` (quoted where IniValue would cut it):
// the key's last line, the one IniValue reads, is replaced,
// else the line is added at the end of the section, else the section is added
// at the end of the text. Every other line, comments included, stays as it
// was, and so does a byte order mark at the start.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

// --- What a mapping names, pure ----------------------------------------------

struct DevicePath {
  std::string path;   // the device, when the value names one
  std::string error;  // why it does not
};

// An absolute path is used as it is; a bare device name ("ttyUSB0") means
// /dev/ttyUSB0; any other relative path is refused, since it would depend on
// the directory the program happens to start in.
DevicePath DeviceFromMapping(std::string_view value);

// --- Per-user folders ----------------------------------------------------

// $XDG_VARIABLE/ZEL when it holds an absolute path, else ~/UNDER_HOME/ZEL
// (UserFolder("XDG_CACHE_HOME", ".cache") gives ~/.cache/ZEL).
std::string UserFolder(const char* xdgVariable, const char* underHome);
// $XDG_CONFIG_HOME/ZEL, else ~/.config/ZEL.
std::string UserConfigFolder();
// UserConfigFolder()/ports.conf.
std::string PortsConfPath();

// --- Port names --------------------------------------------------------------

struct PortLookup {
  std::string device;           // the device path; "" when the name names nothing
  std::string warning;          // something the user should hear about (the file was ignored)
  std::string error;            // why the name names nothing
  bool refusedMapping = false;  // the ports file maps the name to something that is no device
};

// A port name as users give it: COMn through the [Ports] section of the ports
// file at `portsConfPath` (a non-regular file is ignored with a warning), else
// /dev/ttyS(n-1); a device path or bare device name by the rules of DeviceFromMapping.
PortLookup LookUpPort(const std::string& name, const std::string& portsConfPath);

}  // namespace ta
