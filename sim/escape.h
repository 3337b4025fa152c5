// Bytes as a C-style escaped text, for tasim's line log.
#pragma once

#include <string>
#include <string_view>

namespace ta::sim {

// "\r", "\n", "\t", "\\" and "\"" as in C; other bytes outside 0x20..0x7E as "\xNN".
std::string EscapeBytes(std::string_view bytes);

}  // namespace ta::sim
