// INI files as QSettings writes and reads them (ports.conf, taconfig's stored
// port, tactl's speed memory): pure text operations.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ta {

// `text` without the spaces, tabs and line ends around it, as names and values are read.
std::string_view Trimmed(std::string_view text);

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

}  // namespace ta
