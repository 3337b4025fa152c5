// Linux terminals show text in the charset of their locale, which need not be
// UTF-8 (ja_JP.eucJP, ja_JP.SJIS): tactl's UTF-8 text converted with iconv,
// by the rule of cli/charset_fallback.h. (Windows: cli/win32_code_page.h.)
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

#include "cli/charset_fallback.h"

namespace ta::cli {

// The charset text must be converted to for the locale whose codeset is
// `codeset` ("EUC-JP", "UTF-8", "ANSI_X3.4-1968"); "" when it needs none:
// UTF-8 itself, and the C locale's ASCII, in which tactl's text has always
// been UTF-8 as it is.
std::string CharsetToConvertTo(std::string_view codeset);

// The codeset a locale's name gives ("eucJP" of "ja_JP.eucJP@x"), for a
// locale that is not installed; "" when the name gives none.
std::string CodesetOfLocaleName(std::string_view locale);

// The locale's charset that text for the terminal must be converted to, by
// CharsetToConvertTo: nl_langinfo(CODESET) of the locale the environment
// names for LC_CTYPE (LC_ALL, LC_CTYPE, LANG), else of that locale's name.
std::string TerminalCharsetFromEnvironment();

// UTF-8 text into one charset.
class CharsetConverter {
 public:
  // To `charset`; "" converts nothing. A charset the system cannot convert
  // to holds nothing but ASCII.
  explicit CharsetConverter(const std::string& charset);
  ~CharsetConverter();
  CharsetConverter(const CharsetConverter&) = delete;
  CharsetConverter& operator=(const CharsetConverter&) = delete;

  // `utf8` in the charset; a character it lacks as its nearest form where
  // there is one ("..." for "…" in Latin-1), else as an escape (\u30FC).
  std::string Converted(std::string_view utf8) const;

  // True when every character of `utf8` has its own form in the charset.
  bool Holds(std::string_view utf8) const;

 private:
  CharsetForms Forms() const;

  bool converts_ = false;
  iconv_t exact_ = reinterpret_cast<iconv_t>(-1);
  iconv_t nearest_ = reinterpret_cast<iconv_t>(-1);  // with //TRANSLIT
};

}  // namespace ta::cli
