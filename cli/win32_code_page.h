// Windows writes text into a file or pipe in a code page, not in UTF-8: the
// console's output code page (932 on a Japanese Windows), else the ANSI code
// page. type, more and findstr read it so. tactl's UTF-8 text converted for
// them by the rule of cli/charset_fallback.h. (Linux: cli/posix_charset.h.)
#pragma once

#include <string>
#include <string_view>

#include "cli/charset_fallback.h"

namespace ta::cli {

inline constexpr unsigned kUtf8CodePage = 65001;

// UTF-8 text into one Windows code page.
class CodePageConverter {
 public:
  // To `codePage`; 0 (or UTF-8) converts nothing.
  explicit CodePageConverter(unsigned codePage)
      : codePage_(codePage == kUtf8CodePage ? 0 : codePage) {}

  // `utf8` in the code page; a character it lacks as its nearest form where
  // Windows has one, else as an escape (\u30FC).
  std::string Converted(std::string_view utf8) const;
  // True when every character of `utf8` has its own form in the code page.
  bool Holds(std::string_view utf8) const;

 private:
  CharsetForms Forms() const;

  unsigned codePage_;
};

}  // namespace ta::cli
