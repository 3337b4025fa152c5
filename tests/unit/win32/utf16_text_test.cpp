/*
 * Checks the conversion from UTF-8 to UTF-16 against a table of valid and malformed texts.
 */
#include "desktop/win32/utf16_text.h"

#include <gtest/gtest.h>

namespace ta {
namespace {

struct Case {
  const char* name;
  std::string_view utf8;
  std::u16string utf16;
};

TEST(Utf16FromUtf8, ConvertsValidTextAndReplacesMalformedBytesOneByOne) {
  // U+1F4DE lies beyond 16 bits and becomes the pair D83D DCDE. Malformed sequences yield one
  // U+FFFD per byte, so three bad bytes give three.
  const Case cases[] = {
      {"ascii", "COM1", u"COM1"},
      {"kana and full width", "ＭＳ Ｐゴシック", u"ＭＳ Ｐゴシック"},
      {"beyond the basic plane", "\xF0\x9F\x93\x9E", u"\xD83D\xDCDE"},
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"cut-short sequence at the end", "ok\xE3\x83", u"ok\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.name;
}

}  // namespace
}  // namespace ta
