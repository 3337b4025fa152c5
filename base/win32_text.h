// Text at the Windows API's edge: the programs keep UTF-8, Windows takes UTF-16.
#pragma once

#include <cstdint>
#include <string>

namespace ta {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
// The system's message for a Win32 error number, without the closing period and line end.
std::string WindowsErrorText(std::uint32_t error);

}  // namespace ta
