#include "commands/charge_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/cause_texts.h"
#include "tests/unit/commands/listing_text.h"

namespace ta::test {
namespace {

const std::string kCallReply =
    Reply("AT#C\r", "DATA PORT CAUSE INFORMATION", {{"CHARGE", "\\120"}, {"CAUSE", "#16"}});

struct TextCase {
  std::string reply;
  std::string expected;
};

TEST(LastChargeFromReply, CutsBetweenMarkerAndLineEnd) {
  const TextCase cases[] = {
      {kCallReply, "120"},
      {Reply("AT#C\r", "DATA PORT CAUSE INFORMATION", {{"CAUSE", "#16"}}), "0"},
      {"", "0"},
      {"AT#C\r\r\nERROR\r\n", "0"},
      // The line ends before the first marker of the rest of the reply.
      {"AT#C\r\r\nCHARGE = 120\r\nCAUSE = \\5\r\n", ""},
      // A reply cut off inside the charge line has no line end.
      {"AT#C\r\r\nCHARGE = \\12", ""},
      {Reply("AT#C\r", "X", {{"CHARGE", "\\0"}}), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(LastChargeFromReply(c.reply), c.expected) << c.reply;
}

TEST(CauseFromReply, KeepsTheHashAndDropsTheLineEnd) {
  const TextCase cases[] = {
      {kCallReply, "#16"},
      {Reply("AT#C\r", "X", {{"CAUSE", "#016"}}), "#016"},
      {Reply("AT#C\r", "X", {{"CAUSE", "#"}}), "#"},
      {Reply("AT#C\r", "X", {{"CHARGE", "\\120"}}), ""},
      {"", ""},
      {"AT#C\r\r\nCAUSE = #16", ""},
      // A cause line without a "#": no cause, and never the line with its CR.
      {Reply("AT#C\r", "X", {{"CAUSE", "BUFFER EMPTY"}}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CauseFromReply(c.reply), c.expected) << c.reply;
}

TEST(TotalChargeFromReply, CutsTheDataPortLine) {
  const TextCase cases[] = {
      {Reply("AT\\C\r", "TOTAL CHARGE INFORMATION", {{"DATA PORT", "\\3400"}}), "3400"},
      {"", ""},
      // No marker after the key: the line from the key on.
      {"AT\\C\r\r\nDATA PORT = 3400\r\n\r\nOK\r\n", "DATA PORT = 3400"},
      // No data port line at all (a refused command): nothing, not a piece of the echo.
      {"AT\\C\r\r\nERROR\r\n", ""},
      {"AT\\C\r", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TotalChargeFromReply(c.reply), c.expected) << c.reply;
}

TEST(DescribedCause, AppendsTheTextForTheCauseNumber) {
  const TextCase cases[] = {
      {"#16", "#16 正常切断"},
      {"#016", "#016 正常切断"},  // looked up as 16, the zero stays in the display
      {"#1", "#1 欠番"},
      {"#98", "#98 呼状態とﾒｯｾｰｼﾞ不一致またはﾒｯｾｰｼﾞ種別未定義または未提供"},
      {"#127", "#127 その他のインタワーキングクラス"},
      {"#4", "#4 "},
      {"#200", "#200 "},
      {"#0", "#0 "},
      {"#", "# "},
      {"#16x", "#16x 正常切断"},
      {"#99999999999999999999", "#99999999999999999999 "},
      {"#-20000", "#-20000 "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribedCause(c.reply), c.expected) << c.reply;
}

TEST(CauseNumber, ReadsLikeStrtolWithAutomaticBase) {
  EXPECT_EQ(CauseNumber("#016"), 16);
  EXPECT_EQ(CauseNumber("##00100"), 100);
  EXPECT_EQ(CauseNumber("# 012"), 10);  // a zero behind white space still means octal
  EXPECT_EQ(CauseNumber("#0x10"), 0);   // the "0" goes first, "x10" has no digits
  EXPECT_EQ(CauseNumber("#abc"), 0);
}

TEST(CauseText, HoldsFiftyFourTextsNumberedFrom20000) {
  int count = 0;
  for (long number = 19000; number < 21000; ++number) count += CauseText(number).empty() ? 0 : 1;
  EXPECT_EQ(count, 54);
  EXPECT_EQ(CauseText(20000), "");
  EXPECT_EQ(CauseText(20002), "指定中継網へのルートなし");
  EXPECT_EQ(CauseText(20034), "利用可回線/チャネルなし");
  EXPECT_EQ(CauseText(20111), "その他の手順誤りクラス");
  EXPECT_EQ(CauseText(16), "");
}

TEST(CauseText, EveryCauseHasAnEnglishTextToo) {
  for (long number = 19000; number < 21000; ++number) {
    const std::string_view japanese = CauseText(number);
    const std::string_view english = CauseText(number, TextLanguage::kEnglish);
    EXPECT_EQ(english.empty(), japanese.empty()) << number;
    for (const char c : english) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << number << ": " << english;
  }
  EXPECT_EQ(CauseText(20016, TextLanguage::kEnglish), "Normal call clearing");
  EXPECT_EQ(CauseText(20127, TextLanguage::kEnglish), "Interworking, unspecified");
}

TEST(DescribedCause, InEitherLanguageTheRawCauseStaysInFront) {
  const struct {
    std::string cause;
    TextLanguage language;
    std::string described;
  } cases[] = {
      {"#16", TextLanguage::kJapanese, "#16 正常切断"},
      {"#16", TextLanguage::kEnglish, "#16 Normal call clearing"},
      {"#016", TextLanguage::kEnglish, "#016 Normal call clearing"},
      {"#200", TextLanguage::kEnglish, "#200 "},
      {"", TextLanguage::kEnglish, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribedCause(c.cause, c.language), c.described);
}

}  // namespace
}  // namespace ta::test
