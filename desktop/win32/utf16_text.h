// UTF-8 to UTF-16 without the operating system, for what a Windows program
// reads as UTF-16 but is built anywhere (dialog templates).
#pragma once

#include <string>
#include <string_view>

namespace ta {

// A byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace ta
