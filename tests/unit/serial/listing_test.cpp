/*
 * Tests the two steps that get a number out of an adapter's listing: ListingValue cuts out the
 * text from a key to the end of its line, and ListingNumber reads the number in front of a unit.
 * Neither reports an error: a missing key gives the first line, and a number that cannot be read
 * gives 0.
 */
#include "serial/listing.h"

#include <gtest/gtest.h>

namespace ta {
namespace {

const std::string kDataPortListing =
    "AT$N\r"
    "\r\nDATA PORT INFORMATION\r\n\r\n"
    "(6)DATA SUBADDRESS CHECK = OFF\r\n"
    "(9)NOTHING TRANSFER TIME = 30 MIN\r\n"
    "(14)DATA TRANSFER TIME   = 2 H\r\n"
    "\r\nOK\r\n";

TEST(ListingValue, FindsTheItemLine) {
  struct Case {
    std::string listing, key, expected;
  };
  // The result starts at the key itself, so the item number is included only when the key contains
  // it.
  const Case cases[] = {
      {kDataPortListing, "DATA SUBADDRESS CHECK", "DATA SUBADDRESS CHECK = OFF"},
      {kDataPortListing, "(14)DATA TRANSFER TIME", "(14)DATA TRANSFER TIME   = 2 H"},
      {kDataPortListing, "CALL BACK MODE", "AT$N"},  // missing key: the echoed command line
      {"", "ER MODE", ""},
      {"x\r\nER MODE = ON HOLD", "ER MODE", ""},         // last line without its CR
      {"AT&H\r\r\n10=123\r\n0=456\r\n", "0=", "0=123"},  // first occurrence, even inside "10="
  };
  for (const auto& c : cases) EXPECT_EQ(ListingValue(c.listing, c.key), c.expected) << c.key;
}

TEST(ListingNumber, ReadsTheNumberBeforeTheUnit) {
  struct Case {
    std::string value, unit;
    std::int32_t expected;
  };
  // The space before the unit is optional, and a number too large for 32 bits is capped at the
  // largest value instead of wrapping round.
  const Case cases[] = {
      {ListingValue(kDataPortListing, "NOTHING TRANSFER TIME"), "MIN", 30},
      {ListingValue(kDataPortListing, "DATA TRANSFER TIME"), "H", 2},
      {"LINK ADD THRESHOLD = 90 %", "%", 90},
      {"X = -5 SEC", "SEC", -5},
      {"X = 10MIN", "MIN", 10},
      {"X = 30", "MIN", 0},  // no unit
      {"", "MIN", 0},
      {" 7 MIN", "MIN", 7},  // no "= ": read from the second character
      {"X7 MIN", "MIN", 7},
      {"XA7 MIN", "MIN", 0},
      {"X = ABOUT 30 MIN", "MIN", 0},  // a word before the number
      {"X = 99999999999 SEC", "SEC", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(ListingNumber(c.value, c.unit), c.expected) << c.value;
}

}  // namespace
}  // namespace ta
