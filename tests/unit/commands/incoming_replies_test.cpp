/*
 * Checks the parsers that turn the adapter's replies about its own address, incoming settings and
 * callback mode into values. They take plain text, so no device or clock is involved: small
 * builders produce realistic replies and the tables pair each with its expected result. Every
 * table also includes an empty or bare reply, because the parsers must yield their fallbacks then
 * and not read beyond the text.
 */
#include "commands/incoming_replies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/unit/commands/listing_text.h"

namespace ta::test {
namespace {

// Puts the line where the parser looks for it: after the heading and one blank line, closed by its
// own CR LF.
std::string OwnAddressReply(const std::string& line) {
  return "AT#H\r\r\nDATA PORT SELF ADDRESS INFORMATION\r\n\r\n" + line + "\r\n\r\nOK\r\n";
}

TEST(OwnAddressFromReply, ReadsTheLineAfterTheHeading) {
  // Three rules show here: the first separator splits and later ones stay in the subaddress
  // ("123/4/5" gives "123" and "4/5"); "BUFFER EMPTY" anywhere voids even a good address; and an
  // address line without its line end, such as a cut-off "0312", is not accepted.
  struct Case {
    std::string reply;
    char separator;
    AddressPair expected;
  } const cases[] = {
      {OwnAddressReply("0312345678/99"), '/', {"0312345678", "99"}},
      {OwnAddressReply("0312345678"), '/', {"0312345678", ""}},
      {OwnAddressReply("123/4/5"), '/', {"123", "4/5"}},
      {OwnAddressReply("12/3*45"), '*', {"12/3", "45"}},
      {OwnAddressReply("BUFFER EMPTY"), '/', {}},
      {OwnAddressReply("123/4") + "BUFFER EMPTY\r\n", '/', {}},
      // Neither the heading nor "BUFFER EMPTY": nothing is taken from a fixed offset.
      {"AT#H\r\r\nERROR: COMMAND NOT ACCEPTED\r\n", '/', {}},
      {"AT#H\r\r\nDATA PORT SELF ADDRESS INFORMATION\r\n\r\n0312", '/', {}},
      {"AT#H\r", '/', {}},
      {"", '/', {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OwnAddressFromReply(c.reply, c.separator), c.expected) << c.reply;
  }
}

// The parameters follow the field order of IncomingSettings, not the listing: the subaddress check
// comes first although it is printed as item 6, after item 5.
std::string DataPort(const std::string& subaddressCheck, const std::string& globalCheck,
                     const std::string& discrimination, const std::string& idNotify) {
  return Reply("AT$N\r", "DATA PORT INFORMATION",
               {{"(1)PPP MODE", "ON(1)"},
                {"(2)DATA DISCRIMINATION", discrimination},
                {"(5)DATA GLOBAL CHECK", globalCheck},
                {"(6)DATA SUBADDRESS CHECK", subaddressCheck},
                {"(9)NOTHING TRANSFER TIME", "3MIN"},
                {"(10)CALL BACK MODE", "OFF(0)"},
                {"(12)DATA ID NOTIFY", idNotify}});
}

TEST(IncomingSettingsFromListing, DecidesEachFieldByItsWords) {
  // The first two fields mean "off": "OFF" gives 1, while "ON" and a missing item both give 0. The
  // notify field is 0 for "FORBID", 1 for "PERMIT" and 2 for anything else or nothing.
  // Discrimination goes by its words, and having none of them yields no value, so a query can keep
  // what its caller had.
  struct Case {
    std::string listing;
    IncomingSettings expected;
  } const cases[] = {
      {DataPort("OFF", "ON", "OFF(0)", "FORBID"), {1, 0, 0, 0}},
      {DataPort("ON", "OFF", "ON(1)", "PERMIT"), {0, 1, 1, 1}},
      {DataPort("ON(1)", "ON(1)", "CALL BACK ONLY(2)", "NO NOTIFY"), {0, 0, 2, 2}},
      {DataPort("OFF(0)", "OFF(0)", "NORMAL ONLY(3)", "PERMIT"), {1, 1, 3, 1}},
      // No mode word: the discrimination is not decided.
      {DataPort("ON", "ON", "UNKNOWN(7)", "FORBID"), {0, 0, std::nullopt, 0}},
      {"", {0, 0, std::nullopt, 2}},
      {"AT$N\r\r\nOK\r\n", {0, 0, std::nullopt, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(IncomingSettingsFromListing(c.listing), c.expected);
}

TEST(CallbackModeFromListing, IsOnWhenTheValueHoldsOn) {
  // The following item always reads "ON(1)", so the "OFF(0)" case gives 0 only if the search stays
  // within the callback line.
  const auto listing = [](const std::string& mode) {
    return Reply("AT$N0\r", "DATA PORT INFORMATION",
                 {{"(9)NOTHING TRANSFER TIME", "3MIN"},
                  {"(10)CALL BACK MODE", mode},
                  {"(11)MULTI LINK MODE", "ON(1)"}});
  };
  EXPECT_EQ(CallbackModeFromListing(listing("ON(1)")), 1);
  EXPECT_EQ(CallbackModeFromListing(listing("OFF(0)")), 0);
  EXPECT_EQ(CallbackModeFromListing("AT$N0\r\r\nOK\r\n"), 0);
  EXPECT_EQ(CallbackModeFromListing(""), 0);
}

TEST(SettingDigit, IsOneDecimalDigitOrNothing) {
  EXPECT_EQ(SettingDigit(0), '0');
  EXPECT_EQ(SettingDigit(3), '3');
  EXPECT_EQ(SettingDigit(9), '9');
  // Out of range means no digit at all, not a clamped or shortened one.
  EXPECT_EQ(SettingDigit(10), std::nullopt);
  EXPECT_EQ(SettingDigit(-1), std::nullopt);
}

}  // namespace
}  // namespace ta::test
