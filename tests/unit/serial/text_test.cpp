#include "serial/text.h"

#include <gtest/gtest.h>

namespace ta {
namespace {

struct FindCase {
  std::string text;
  std::string what;
  int from;
  int expected;
};

TEST(TextFind, PlainAndShiftJisTexts) {
  // "\x82\xA0" is a two-byte character whose trail byte is not ASCII;
  // "\x83\x5C" is one whose trail byte is the backslash.
  const FindCase cases[] = {
      {"AT$N\r\nOK\r\n", "OK\r\n", 0, 6},
      {"AT$N\r\nOK\r\n", "ERROR", 0, -1},
      {"abcabc", "abc", 1, 3},
      {"abc", "", 1, 1},
      {"abc", "c", 7, -1},
      {"abc", "a", -5, 0},
      {"\x83\x5C\\", "\\", 0, 2},  // never inside a two-byte character
      {"\x82\xA0OK", "OK", 0, 2},
      {"x\x82", "\x82", 0, 1},  // a lead byte at the very end is a byte of its own
      {"\x82\xA0\x82\xA0", "\xA0\x82", 0, -1},
      {"\xF2\r\nOK", "\r\n", 0, 1},  // a lead byte without a valid trail byte stands alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find(c.text, c.what, c.from), c.expected) << c.text << " / " << c.what;
  }
  EXPECT_EQ(Find("a=b", '='), 1);
}

TEST(TextClamp, MidTailHead) {
  EXPECT_EQ(Mid("abcdef", 2, 3), "cde");
  EXPECT_EQ(Mid("abcdef", -2, 3), "abc");
  EXPECT_EQ(Mid("abcdef", 4, 10), "ef");
  EXPECT_EQ(Mid("abcdef", 2, -1), "");
  EXPECT_EQ(Mid("abcdef", 6, 1), "");
  EXPECT_EQ(Tail("abcdef", -1 + 2), "bcdef");  // a missing marker plus 2 starts at the second byte
  EXPECT_EQ(Tail("abc", 9), "");
  EXPECT_EQ(Head("abc", -1), "");
  EXPECT_EQ(Head("abc", 2), "ab");
  EXPECT_EQ(Head("abc", 3), "abc");
  EXPECT_EQ(Head("abc", 10), "abc");
}

}  // namespace
}  // namespace ta
