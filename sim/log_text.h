// Command lines as tasim's line log writes them: as they were sent, so that
// "AT\C" reads "AT\C", and yet without ambiguity.
#pragma once

#include <string>
#include <string_view>

namespace ta::sim {

// `line` without its closing CR. Printable ASCII stays as it is, the backslash
// included; any other byte is written "\xNN", and so is a backslash that stands
// before an "x", so that "\x" followed by two hex digits always means one byte.
std::string LogText(std::string_view line);

}  // namespace ta::sim
