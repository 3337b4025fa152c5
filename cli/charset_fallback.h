// Text for people in a charset that may lack some of its characters, by the
// same rule on every platform (iconv on Linux, cli/posix_charset.h; a Windows
// code page, cli/win32_code_page.h): each character in its own form where the
// charset has one, else in its nearest ("..." for "…"), else as an escape
// (\u30FC), so that nothing is lost silently as "?".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ta::cli {

// How one charset writes UTF-8 text.
struct CharsetForms {
  // Appends to `out` the longest start of `in` that the charset holds and
  // takes it off `in`; false when it stopped at a character the charset
  // lacks, `in` then starting with it.
  std::function<bool(std::string_view& in, std::string& out)> exact;
  // The nearest form of one character the charset lacks; "" when it has none.
  std::function<std::string(std::string_view character)> nearest;
};

// `utf8` in the charset: its own forms, else the nearest, else escapes; a
// byte that is not UTF-8 as "?".
std::string ConvertedWithFallback(std::string_view utf8, const CharsetForms& forms);

// True when every character of `utf8` has its own form in the charset.
bool HeldWhole(std::string_view utf8, const CharsetForms& forms);

// The `exact` of a charset that cannot be converted to at all: ASCII alone.
bool CopyAsciiStart(std::string_view& in, std::string& out);

}  // namespace ta::cli
