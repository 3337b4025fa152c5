// Text for a Linux terminal whose locale's charset is not UTF-8.
#include "cli/posix_charset.h"

#include <gtest/gtest.h>

namespace ta::cli {
namespace {

TEST(TerminalCharset, OnlyACharsetOtherThanUtf8AndAsciiIsConvertedTo) {
  const std::pair<const char*, const char*> codesets[] = {
      {"UTF-8", ""},        {"utf8", ""},       {"ANSI_X3.4-1968", ""},     {"", ""},
      {"EUC-JP", "EUC-JP"}, {"eucJP", "eucJP"}, {"SHIFT_JIS", "SHIFT_JIS"},
  };
  for (const auto& [codeset, charset] : codesets) {
    EXPECT_EQ(CharsetToConvertTo(codeset), charset) << codeset;
  }
  const std::pair<const char*, const char*> names[] = {
      {"ja_JP.eucJP", "eucJP"}, {"ja_JP.SJIS@x", "SJIS"}, {"ja_JP", ""}, {"C", ""}, {"", ""},
  };
  for (const auto& [name, codeset] : names) EXPECT_EQ(CodesetOfLocaleName(name), codeset) << name;
}

TEST(TerminalCharset, JapaneseIsConvertedAndWhatTheCharsetLacksIsWrittenOtherwise) {
  struct Case {
    const char* charset;
    std::string utf8;
    std::string converted;
    bool held;
  };
  const Case cases[] = {
      {"", "ポート…", "ポート…", true},
      {"EUC-JP", "ポート 3", "\xA5\xDD\xA1\xBC\xA5\xC8 3", true},
      {"SJIS", "ポート…", "\x83\x7C\x81\x5B\x83\x67\x81\x63", true},
      // Latin-1 has no katakana: the nearest form where there is one, else an escape.
      {"ISO-8859-1", "x…ー", "x...\\u30FC", false},
      {"ISO-8859-1", "caf\xC3\xA9", "caf\xE9", true},
      // A charset with shift states ends each text back in ASCII.
      {"ISO-2022-JP", "ポ", "\x1B$B%]\x1B(B", true},
      // One the system cannot convert to: ASCII alone.
      {"NO-SUCH-CHARSET", "a…", "a\\u2026", false},
  };
  for (const Case& c : cases) {
    const CharsetConverter converter(c.charset);
    EXPECT_EQ(converter.Converted(c.utf8), c.converted) << c.charset << ": " << c.utf8;
    EXPECT_EQ(converter.Holds(c.utf8), c.held) << c.charset << ": " << c.utf8;
    EXPECT_TRUE(converter.Holds("ASCII only")) << c.charset;
  }
}

}  // namespace
}  // namespace ta::cli
