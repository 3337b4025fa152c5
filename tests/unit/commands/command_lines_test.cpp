// What each operation puts on the line: its pieces, one PortWrite each, in
// order, and the acknowledgement wait that separates its command lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/unit/commands/command_fixture.h"

namespace ta::test {
namespace {

using Pieces = std::vector<std::string>;

// One operation together with the writes it must make. All three parameterized tests run the same
// case, so run has to give the same result whether the adapter answers at once, late or not at
// all.
struct LineCase {
  // Becomes the suffix of the generated test name, so it has to be unique in the table and hold
  // just letters, digits or underscores.
  std::string name;
  std::function<void()> run;
  Pieces pieces;
  // A query's outputs after a silent adapter, as Record joined them; "" for the others.
  std::string silentOutputs = {};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const LineCase& lineCase, std::ostream* os) {
  *os << lineCase.name;
}

// Outputs start as values no reply gives, so that a fallback shows as written.
std::string Text() {
  return "x";
}
std::int32_t Int() {
  return 7;
}

// The outputs of the last query, joined with "|".
std::string& Outputs() {
  // Shared by the query lambdas and the silent-adapter test. The text outlives a test, and the set
  // operations do not call Record, so the reader has to clear it before running a case.
  static std::string outputs;
  return outputs;
}
void Record(std::initializer_list<std::string> values) {
  Outputs().clear();
  for (const std::string& value : values) {
    // The bar is added once some text is there, so an empty value at the front leaves no trace,
    // while one at the end does: {"0", ""} gives "0|" and {"", ""} gives "".
    if (!Outputs().empty()) Outputs() += '|';
    Outputs() += value;
  }
}
void Record(std::initializer_list<std::int32_t> values) {
  Outputs().clear();
  for (const std::int32_t value : values) {
    if (!Outputs().empty()) Outputs() += '|';
    Outputs() += std::to_string(value);
  }
}

PhoneBookTexts Texts(std::initializer_list<std::pair<int, std::string>> entries) {
  PhoneBookTexts texts;
  // Entries that are not named stay empty. The index goes through an unchecked subscript, so it
  // must lie between 0 and 9.
  for (const auto& [index, text] : entries) texts[index] = text;
  return texts;
}

Pieces EmptyPhoneBookPieces() {
  Pieces pieces;
  // An unused entry still gets a line of its own, which clears it: entry 0 is "AT&Z", "0=", "\r",
  // and the ten entries make 30 pieces.
  for (int i = 0; i < 10; ++i) pieces.insert(pieces.end(), {"AT&Z", std::to_string(i) + "=", "\r"});
  return pieces;
}

// Entry 3 holds 123 with subaddress 5, entry 4 only a subaddress, entry 5 only an address.
Pieces MixedPhoneBookPieces(const std::string& separator) {
  Pieces pieces;
  for (int i = 0; i < 10; ++i) {
    pieces.insert(pieces.end(), {"AT&Z", std::to_string(i) + "="});
    // Entry 4 has no branch here. Its subaddress has no address to go with, so its line is as bare
    // as that of an unused entry, whereas SetOwnAddress does write a lone subaddress.
    if (i == 3) pieces.insert(pieces.end(), {"123", separator, "5"});
    if (i == 5) pieces.push_back("456");
    pieces.push_back("\r");
  }
  return pieces;
}

void SetMixedPhoneBook() {
  SetPhoneBook(Texts({{3, "123"}, {5, "456"}}), Texts({{3, "5"}, {4, "7"}}));
}

// A sampling time goes out as (index + 1) * 10, which leaves the 32-bit range at both ends: kMax
// gives 21474836480 and kMin gives -21474836470. The expected pieces hold the full products, so
// 32-bit arithmetic would fail the case.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

const std::vector<LineCase>& Cases() {
  // Built at the first call, so the table does not depend on the order in which globals are
  // initialized.
  static const std::vector<LineCase> cases = {
      {"QueryLastCall",
       [] {
         auto a = Text(), b = Text();
         QueryLastCall(a, b);
         Record({a, b});
       },
       {"AT#C\r"},
       "0|"},
      {"QueryTotalCharge", [] { Record({QueryTotalCharge()}); }, {"AT\\C\r"}, ""},
      {"ClearTotalCharge", [] { ClearTotalCharge(); }, {"AT\\C1\r"}},
      {"QueryLastIncoming",
       [] {
         auto a = Text(), b = Text(), c = Text(), d = Text();
         QueryLastIncoming(a, b, c, d);
         // Joined without a bar, so that the expected "" proves all four outputs were emptied; one
         // left alone would show its "x".
         Record({a + b + c + d});
       },
       {"AT\\L1\r"},
       ""},
      {"QueryLastOutgoing",
       [] {
         auto a = Text(), b = Text();
         QueryLastOutgoing(a, b);
         Record({a + b});
       },
       {"AT\\L0\r"},
       ""},
      {"ResetToDefaults", [] { ResetToDefaults(); }, {"ATZ1\r"}},
      {"StoreSettings", [] { StoreSettings(); }, {"AT$S\r"}},
      {"QueryFirmwareVersion",
       [] {
         auto v = Text();
         QueryFirmwareVersion(v);
         Record({v});
       },
       {"ATI3\r"},
       ""},
      {"QueryOwnAddress",
       [] {
         auto a = Text(), b = Text();
         QueryOwnAddress(a, b);
         Record({a + b});
       },
       {"AT#H\r"},
       ""},
      {"SetOwnAddress", [] { SetOwnAddress("123", "5"); }, {"AT#Z", "123", "/", "5", "\r"}},
      {"SetOwnAddressWithoutSubaddress", [] { SetOwnAddress("123", ""); }, {"AT#Z", "123", "\r"}},
      {"SetOwnAddressSubaddressOnly", [] { SetOwnAddress("", "5"); }, {"AT#Z", "/", "5", "\r"}},
      {"SetOwnAddressLearnedSeparator",
       [] {
         // The address holds a '/' on purpose: with '*' as the separator it has to pass through
         // unchanged. The fixture's TearDown puts '/' back for the next test.
         g_subaddressSeparator = '*';
         SetOwnAddress("12/3", "45");
       },
       {"AT#Z", "12/3", "*", "45", "\r"}},
      {"QueryIncomingSettings",
       [] {
         std::int32_t a = Int(), b = Int(), c = Int(), d = Int();
         QueryIncomingSettings(a, b, c, d);
         Record({a, b, c, d});
       },
       {"AT$N\r"},
       "0|0|7|2"},  // no mode named: the discrimination is left as it was
      {"SetIncomingSettings",
       [] { SetIncomingSettings(1, 0, 2, 1); },
       {"AT$N6=", "0\r", "AT$N5=", "1\r", "AT$N2=", "2", "\r", "AT$N12=", "1", "\r"}},
      {"SetIncomingSettingsAnyNonzeroFlagIsOff",
       [] { SetIncomingSettings(0, -7, 9, 0); },
       {"AT$N6=", "1\r", "AT$N5=", "0\r", "AT$N2=", "9", "\r", "AT$N12=", "0", "\r"}},
      {"SetIncomingSettingsNoLineWithoutOneDigit",
       [] { SetIncomingSettings(1, 1, 10, -1); },
       {"AT$N6=", "0\r", "AT$N5=", "0\r"}},
      {"SetIncomingSettingsSkipsOnlyTheBadDigit",
       [] { SetIncomingSettings(0, 0, kMin, 2); },
       {"AT$N6=", "1\r", "AT$N5=", "1\r", "AT$N12=", "2", "\r"}},
      {"QueryCallbackMode", [] { Record({QueryCallbackMode()}); }, {"AT$N0\r"}, "0"},
      {"SetCallbackModeOn", [] { SetCallbackMode(1); }, {"AT$n10=1\r"}},
      {"SetCallbackModeAnyNonzeroIsOn", [] { SetCallbackMode(-5); }, {"AT$n10=1\r"}},
      {"SetCallbackModeOff", [] { SetCallbackMode(0); }, {"AT$n10=0\r"}},
      {"QueryLineTimers",
       [] {
         auto a = Int(), b = Int();
         QueryLineTimers(a, b);
         Record({a, b});
       },
       {"AT$N\r"},
       "0|0"},
      {"SetLineTimersZero",
       [] { SetLineTimers(0, 0); },
       {"AT$N9=", "0", "\r", "AT$N14=", "0", "\r"}},
      {"SetLineTimersPassThrough",
       [] { SetLineTimers(10, -2); },
       {"AT$N9=", "10", "\r", "AT$N14=", "-2", "\r"}},
      {"QueryBodSettings",
       [] {
         auto a = Int(), b = Int(), c = Int(), d = Int(), e = Int();
         QueryBodSettings(a, b, c, d, e);
         // The fallbacks are the indexes of zero seconds and zero percent. Times and the drop
         // threshold are (index + 1) * 10, so 0 gives -1; the add threshold is 60 + index * 10, so
         // 0 gives -6.
         Record({a, b, c, d, e});
       },
       {"AT$M\r"},
       "0|-1|-1|-6|-1"},
      {"SetBodSettings",
       [] { SetBodSettings(1, 1, 2, 0, 3); },
       {"AT$M3=", "1\r", "AT$M4=", "20", "\r", "AT$M5=", "30", "\r", "AT$M6=", "60", "\r",
        "AT$M7=", "40", "\r"}},
      {"SetBodSettingsFallbackIndexes",
       [] { SetBodSettings(0, -1, -1, 3, -1); },
       {"AT$M3=", "0\r", "AT$M4=", "0", "\r", "AT$M5=", "0", "\r", "AT$M6=", "90", "\r",
        "AT$M7=", "0", "\r"}},
      {"SetBodSettingsExtremesWithoutOverflow",
       [] { SetBodSettings(5, kMax, kMin, 7, -6); },
       {"AT$M3=", "1\r", "AT$M4=", "21474836480", "\r", "AT$M5=", "-21474836470", "\r",
        "AT$M6=", "130", "\r", "AT$M7=", "-50", "\r"}},
      {"QueryErMode",
       [] {
         auto m = Int();
         QueryErMode(m);
         Record({m});
       },
       {"AT\\S0\r"},
       "2"},
      {"SetErMode", [] { SetErMode(2); }, {"AT&D", "2", "\r"}},
      {"QueryPhoneBook",
       [] {
         PhoneBookTexts a, b;
         // Both arrays start full of "x", so an entry that the query skips would show up in the
         // joined text.
         a.fill(Text());
         b.fill(Text());
         QueryPhoneBook(a, b);
         std::string all;
         for (std::size_t i = 0; i < a.size(); ++i) all += a[i] + b[i];
         Record({all});
       },
       {"AT&H\r"},
       ""},
      {"SetPhoneBookEmpty", [] { SetPhoneBook({}, {}); }, EmptyPhoneBookPieces()},
      {"SetPhoneBookMixed", [] { SetMixedPhoneBook(); }, MixedPhoneBookPieces("/")},
      {"SetPhoneBookLearnedSeparator",
       [] {
         g_subaddressSeparator = '#';
         SetMixedPhoneBook();
       },
       MixedPhoneBookPieces("#")},
  };
  return cases;
}

// WithParamInterface adds GetParam without a second ::testing::Test base, which CommandTest
// already brings.
class CommandLineTest : public CommandTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CommandLineTest, WritesEachPieceWithItsOwnWrite) {
  AnswerLines();
  GetParam().run();
  // Compares the separate writes, not the joined text: "AT&D2\r" in one write would fail where
  // "AT&D", "2", "\r" is expected.
  EXPECT_EQ(Pieces(), GetParam().pieces);
}

// The adapter acknowledges each line 700 ms after its CR: the next line begins
// exactly then, and the operation returns with the last acknowledgement.
TEST_P(CommandLineTest, WritesNextLineOnlyAfterTheAcknowledgement) {
  constexpr std::int64_t kAckMs = 700;
  AnswerLinesAfter(kAckMs);
  GetParam().run();
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line i begins after i acknowledgements, so the third one begins at 1400 ms. A line sent
    // early or a wait that overshoots both break the equality.
    EXPECT_EQ(lines[i].startMs - startMs_, static_cast<std::int64_t>(i) * kAckMs) << i;
  }
  EXPECT_EQ(ElapsedMs(), static_cast<std::int64_t>(lines.size()) * kAckMs);
}

// Unanswered lines each cost the full wait (more than 3, at most 4 seconds on
// the manual clock) and the operation writes all its lines all the same; a
// query then leaves the fallback values its contract states.
TEST_P(CommandLineTest, SilentAdapterCostsEachLineItsFullWait) {
  // No responder is set in this test, which is what makes the adapter silent. The clearing keeps
  // the text of an earlier query out of a set operation's result.
  Outputs().clear();
  GetParam().run();
  EXPECT_EQ(Pieces(), GetParam().pieces);
  EXPECT_EQ(Outputs(), GetParam().silentOutputs);
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].startMs, startMs_);
  std::int64_t previous = startMs_;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::int64_t gap = lines[i].startMs - previous;
    EXPECT_GT(gap, 3000) << i;
    EXPECT_LE(gap, 4000) << i;
    previous = lines[i].startMs;
  }
  // The last line has no successor to measure against, so its wait is taken up to the return of
  // the operation. For a one-line operation this is the sole check of the wait.
  const std::int64_t last = clock_->NowMs() - lines.back().startMs;
  EXPECT_GT(last, 3000);
  EXPECT_LE(last, 4000);
}

INSTANTIATE_TEST_SUITE_P(Operations, CommandLineTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ta::test
