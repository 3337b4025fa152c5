// The Japanese texts for ISDN disconnection causes (Q.850 cause values).
#pragma once

#include <string_view>

namespace ta {

// Cause texts are numbered 20000 + cause number.
inline constexpr long kCauseTextBase = 20000;

// The text numbered `textNumber`, or "" when there is none. UTF-8.
std::string_view CauseText(long textNumber);

}  // namespace ta
