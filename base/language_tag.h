// The language part of a locale name or language tag, as the programs choose
// the language they speak from LANG and the like or from the desktop's list.
#pragma once

#include <string>
#include <string_view>

namespace ta {

// "ja" of "ja_JP.UTF-8", "ja-JP" or "ja@x", in lower case; "c" of "C.UTF-8".
std::string PrimaryLanguage(std::string_view tag);

}  // namespace ta
