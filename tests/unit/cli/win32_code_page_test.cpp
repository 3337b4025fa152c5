// Text that goes to a file or pipe on Windows, in a code page.
#include "cli/win32_code_page.h"

#include <gtest/gtest.h>

namespace ta::cli {
namespace {

TEST(CodePage, JapaneseIsConvertedAndWhatTheCodePageLacksIsWrittenOtherwise) {
  struct Case {
    unsigned codePage;
    std::string utf8;
    std::string converted;
    bool held;
  };
  const Case cases[] = {
      {0, "ポート…", "ポート…", true},
      {kUtf8CodePage, "料金 ～", "料金 ～", true},
      {932, "料金: 120 円 ～", "\x97\xBF\x8B\xE0: 120 \x89\x7E \x81\x60", true},
      {932, "ポート…", "\x83\x7C\x81\x5B\x83\x67\x81\x63", true},
      // Not in 932: an escape rather than a "?" that hides what was lost.
      {932, "a\xF0\x9F\x98\x80", "a\\u1F600", false},
      // Western: é in its own form, katakana as escapes.
      {1252, "caf\xC3\xA9 x…ー", "caf\xE9 x\x85\\u30FC", false},
      {1252, "ASCII only", "ASCII only", true},
      // A byte that is no UTF-8.
      {932, "a\xFF", "a?", false},
  };
  for (const Case& c : cases) {
    const CodePageConverter converter(c.codePage);
    EXPECT_EQ(converter.Converted(c.utf8), c.converted) << c.codePage << ": " << c.utf8;
    EXPECT_EQ(converter.Holds(c.utf8), c.held) << c.codePage << ": " << c.utf8;
  }
}

}  // namespace
}  // namespace ta::cli
