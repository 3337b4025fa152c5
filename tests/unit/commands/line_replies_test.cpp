/*
 * Checks the conversion of listings about timers, multilink and ER mode into numbers. Each parser
 * finds an item by its printed name and reads the value behind it; multilink values are then
 * turned from seconds or percent into step indexes. The index rules are also tested alone, in both
 * directions and at the ends of the 32-bit range. Missing items must lead to fixed fallback
 * values.
 */
#include "commands/line_replies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/unit/commands/listing_text.h"

namespace ta::test {
namespace {

// Two unrelated items stand around the first timer, so each value has to be found by its name and
// not by its position.
std::string Timers(const std::string& noTraffic, const std::string& transfer) {
  return Reply("AT$N\r", "DATA PORT INFORMATION",
               {{"(6)DATA SUBADDRESS CHECK", "ON"},
                {"(9)NOTHING TRANSFER TIME", noTraffic},
                {"(10)CALL BACK MODE", "OFF(0)"},
                {"(14)DATA TRANSFER TIME", transfer}});
}

TEST(LineTimersFromListing, ReadsTheNumbersBeforeTheirUnits) {
  // The unit, "MIN" or "H", marks the end of the number, with or without a blank before it. A
  // value without its unit, such as "OFF", reads as 0, the same as a missing item.
  struct Case {
    std::string listing;
    LineTimers expected;
  } const cases[] = {
      {Timers("30MIN", "5H"), {30, 5}},
      {Timers("10 MIN", "10 H"), {10, 10}},
      {Timers("0MIN", "0H"), {0, 0}},
      {Timers("OFF", "NONE"), {0, 0}},  // no unit
      {"", {0, 0}},
      {"AT$N\r\r\nOK\r\n", {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(LineTimersFromListing(c.listing), c.expected);
}

// The name of the delete-time item is a parameter so that one case can print it without its "(5)".
std::string MultiLink(const std::string& bod, const std::string& addTime,
                      const std::string& delTimeName, const std::string& delTime,
                      const std::string& addThreshold, const std::string& delThreshold) {
  return Reply("AT$M\r", "MULTI LINK INFORMATION",
               {{"(1)MULTI LINK MODE", "ON(1)"},
                {"(3)THROUGHPUT BOD", bod},
                {"(4)LINK ADD DETECT TIME", addTime},
                {delTimeName, delTime},
                {"(6)LINK ADD THRESHOLD", addThreshold},
                {"(7)LINK DEL THRESHOLD", delThreshold}});
}

TEST(BodSettingsFromListing, TurnsValuesIntoStepIndexes) {
  // Times and the delete threshold count steps of 10 from 10, the add threshold from 60: "20SEC"
  // gives 1, "30SEC" gives 2, "90%" gives 3 and "40%" gives 3. Values between two steps lose the
  // remainder, so "25SEC" is 1 and "75%" is 1.
  struct Case {
    std::string listing;
    BodSettings expected;
  } const cases[] = {
      {MultiLink("ON(1)", "20SEC", "(5)LINK DEL DETECT TIME", "30SEC", "90%", "40%"),
       {1, 1, 2, 3, 3}},
      {MultiLink("OFF(0)", "10SEC", "(5)LINK DEL DETECT TIME", "60SEC", "60%", "10%"),
       {0, 0, 5, 0, 0}},
      {MultiLink("ON(1)", "25SEC", "(5)LINK DEL DETECT TIME", "5SEC", "75%", "15%"),
       {1, 1, 0, 1, 0}},
      {MultiLink("ON(1)", "0SEC", "(5)LINK DEL DETECT TIME", "0SEC", "0%", "0%"),
       {1, -1, -1, -6, -1}},
      // Without the item number in front the link-delete time is not found.
      {MultiLink("ON(1)", "20SEC", "LINK DEL DETECT TIME", "30SEC", "90%", "40%"),
       {1, 1, -1, 3, 3}},
      {"", {0, -1, -1, -6, -1}},
      {"AT$M\r\r\nOK\r\n", {0, -1, -1, -6, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(BodSettingsFromListing(c.listing), c.expected);
}

TEST(StepIndexRules, TruncateTowardZeroAndNeverOverflow) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(DetectTimeIndex(0), -1);
  // The offset is subtracted before the division: (5 - 10) / 10 truncates to 0, while 5 / 10 - 1
  // would give -1.
  EXPECT_EQ(DetectTimeIndex(5), 0);
  EXPECT_EQ(DetectTimeIndex(25), 1);
  EXPECT_EQ(DetectTimeIndex(60), 5);
  // (-2147483648 - 10) / 10 is -214748365.8, truncated to -214748365; the subtraction alone
  // already leaves the 32-bit range.
  EXPECT_EQ(DetectTimeIndex(kMin), -214748365);
  EXPECT_EQ(AddThresholdIndex(0), -6);
  EXPECT_EQ(AddThresholdIndex(90), 3);
  EXPECT_EQ(DelThresholdIndex(0), -1);
  EXPECT_EQ(DelThresholdIndex(40), 3);
  EXPECT_EQ(DetectTimeSeconds(-1), 0);
  EXPECT_EQ(DetectTimeSeconds(5), 60);
  // The opposite direction, (index + 1) * 10, needs a 64-bit result.
  EXPECT_EQ(DetectTimeSeconds(kMax), 21474836480);
  EXPECT_EQ(AddThresholdPercent(3), 90);
  EXPECT_EQ(AddThresholdPercent(-6), 0);
  EXPECT_EQ(DelThresholdPercent(kMin), -21474836470);
}

// CD MODE always reads "ON HOLD", which is also a possible ER mode, so a search through the whole
// reply would decide wrongly.
std::string SystemInformation(const std::string& erMode) {
  return Reply("AT\\S0\r", "SYSTEM INFORMATION NO.0",
               {{"DATA SPEED", "64000"},
                {"ECHO STATUS", "ON"},
                {"ER MODE", erMode},
                {"CD MODE", "ON HOLD"},
                {"ER STATUS", "ON"}});
}

TEST(ErModeFromListing, DecidesByTheModeWords) {
  EXPECT_EQ(ErModeFromListing(SystemInformation("FOLLOW ER")), 0);
  EXPECT_EQ(ErModeFromListing(SystemInformation("ON HOLD")), 1);
  // Gives 2 although "ON HOLD" follows in the CD MODE line. The same 2 is the fallback when the
  // item is missing.
  EXPECT_EQ(ErModeFromListing(SystemInformation("CONNECT ONLY")), 2);
  EXPECT_EQ(ErModeFromListing(""), 2);
  EXPECT_EQ(ErModeFromListing("AT\\S0\r\r\nOK\r\n"), 2);
}

}  // namespace
}  // namespace ta::test
