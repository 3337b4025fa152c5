#include "serial/text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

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

// A text that grows piece by piece, searched each time only from where the
// last search left off, decides at every length exactly as a search of the
// whole text does: same match, never one inside a two-byte character.
TEST(TextFind, GrowingTextDecidesAsTheWholeText) {
  // Lead bytes, trail bytes that are also ASCII, and the bytes of the markers.
  const std::string alphabet = "\x82\xE0\xF2\xA0\x40OK\r\n";
  const std::string targets[] = {"OK\r\n", "\r\n", "K", "\x82\xA0", "\xA0O", ""};
  std::mt19937 random(11);
  for (int round = 0; round < 4000; ++round) {
    const std::string& what = targets[round % std::size(targets)];
    std::string text;
    int from = 0;
    for (int piece = 0; piece < 6; ++piece) {
      const int length = static_cast<int>(random() % 4);
      for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      const GrowingFind search = FindInGrowingText(text, what, from);
      ASSERT_EQ(search.found, Find(text, what))
          << testing::PrintToString(text) << " / " << testing::PrintToString(what);
      if (search.found >= 0) break;
      ASSERT_LE(search.resumeAt, static_cast<int>(text.size()));
      ASSERT_GE(search.resumeAt, from);
      from = search.resumeAt;
    }
  }
}

TEST(TextFind, GrowingTextSearchesOnlyTheNewEnd) {
  // A settled start is not searched again: resuming skips it.
  const std::string text = std::string(1000, 'x') + "\x82";
  const GrowingFind search = FindInGrowingText(text, "OK\r\n", 0);
  EXPECT_EQ(search.found, -1);
  EXPECT_EQ(search.resumeAt, 998);  // the last three bytes could still begin "OK\r\n"
  EXPECT_EQ(FindInGrowingText(text + "\x40OK\r\n", "OK\r\n", search.resumeAt).found, 1002);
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
