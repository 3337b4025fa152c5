// Reading an unsigned number typed into a field, as the dialog framework does:
// spaces and tabs around the digits are allowed, a leading "-" is refused, the
// digits must run to the end, and a text that yields 0 must begin with "0"
// after the blanks (so an empty text is refused).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ta {

// The number, or nothing when the text is refused. A number too large for 32
// bits reads as the largest 32-bit value, so it fails a range check, not the parse.
std::optional<std::uint32_t> ParseUnsignedField(std::string_view text);

}  // namespace ta
