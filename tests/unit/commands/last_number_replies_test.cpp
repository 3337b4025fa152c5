/*
 * Checks how the last incoming and outgoing numbers are cut out of a reply. The tests go from the
 * inside out: splitting one value into address and subaddress, finding a value by its key, then
 * whole replies that need both steps. The separator is passed in each time, since it may be
 * something other than a slash.
 */
#include "commands/last_number_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/commands/listing_text.h"

namespace ta::test {
namespace {

// Takes the called party first, in the order of the listing; each value may be a number or "BUFFER
// EMPTY".
std::string Incoming(const std::string& called, const std::string& calling) {
  return Reply("AT\\L1\r", "RECEIVE INFORMATION",
               {{"RECEIVE CALLED PARTY", called}, {"RECEIVE CALLING PARTY", calling}});
}

std::string Outgoing(const std::string& number) {
  return Reply("AT\\L0\r", "LAST DIAL INFORMATION", {{"DATA PORT", number}});
}

TEST(SplitAddress, SplitsAtTheFirstSeparator) {
  // Without a separator the whole value is the address. One at the end gives an empty subaddress,
  // one at the start an empty address. With "*" as separator the slash in "12/3*4" is plain text.
  struct Case {
    std::string value;
    char separator;
    AddressPair expected;
  } const cases[] = {
      {"123/45", '/', {"123", "45"}},
      {"123", '/', {"123", ""}},
      {"123/45/6", '/', {"123", "45/6"}},
      {"123/", '/', {"123", ""}},
      {"/45", '/', {"", "45"}},
      {"12/3*4", '*', {"12/3", "4"}},
      {"", '/', {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitAddress(c.value, c.separator), c.expected) << c.value;
}

TEST(LastNumberValue, TakesTheTextAfterEqualsToTheLineEnd) {
  // The key includes the preceding CR LF, so it matches only at the start of a line.
  EXPECT_EQ(LastNumberValue(Outgoing("0312345678"), "\r\nDATA PORT"), "0312345678");
  // "= " only on a later line.
  EXPECT_EQ(LastNumberValue("X\r\nDATA PORT\r\nFOO = 1\r\n", "\r\nDATA PORT"), "");
  // Without its key nothing is taken from the rest of the reply.
  EXPECT_EQ(LastNumberValue("AT\\L0\r\r\nOK\r\n", "\r\nDATA PORT"), "");
  EXPECT_EQ(LastNumberValue("", "\r\nDATA PORT"), "");
}

TEST(LastIncomingFromReply, ReadsEachPartyOnItsOwn) {
  // "BUFFER EMPTY" clears only the party it stands for, so the other number is still read from the
  // same reply.
  struct Case {
    std::string reply;
    char separator;
    AddressPair called;
    AddressPair calling;
  } const cases[] = {
      {Incoming("123/45", "0312345678"), '/', {"123", "45"}, {"0312345678", ""}},
      {Incoming("123/45/6", "7/"), '/', {"123", "45/6"}, {"7", ""}},
      {Incoming("BUFFER EMPTY", "0312345678/9"), '/', {}, {"0312345678", "9"}},
      {Incoming("123/45", "BUFFER EMPTY"), '/', {"123", "45"}, {}},
      {Incoming("12/3*4", "5*6"), '*', {"12/3", "4"}, {"5", "6"}},
      {"", '/', {}, {}},
      // The called party's line is missing: the calling number must not stand in for it.
      {Reply("AT\\L1\r", "RECEIVE INFORMATION", {{"RECEIVE CALLING PARTY", "456"}}),
       '/',
       {},
       {"456", ""}},
  };
  for (const auto& c : cases) {
    // One parse yields both parties, and both are checked for each reply, so a value that slips
    // from one party into the other is noticed.
    const LastIncomingNumbers numbers = LastIncomingFromReply(c.reply, c.separator);
    EXPECT_EQ(numbers.called, c.called) << c.reply;
    EXPECT_EQ(numbers.calling, c.calling) << c.reply;
  }
}

TEST(LastOutgoingFromReply, IsEmptyWhenBufferEmptyStandsAnywhere) {
  // Unlike the incoming reply, this one is void as a whole: "0312345678/12" gives nothing once
  // "BUFFER EMPTY" follows on a later line. A refused query has no DATA PORT line and gives empty
  // texts as well.
  struct Case {
    std::string reply;
    char separator;
    AddressPair expected;
  } const cases[] = {
      {Outgoing("0312345678/12"), '/', {"0312345678", "12"}},
      {Outgoing("0312345678"), '/', {"0312345678", ""}},
      {Outgoing("BUFFER EMPTY"), '/', {}},
      {Outgoing("0312345678/12") + "\r\nBUFFER EMPTY\r\n", '/', {}},
      {Outgoing("03/123*4"), '*', {"03/123", "4"}},
      {"", '/', {}},
      {"AT\\L0\r\r\nERROR\r\n", '/', {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LastOutgoingFromReply(c.reply, c.separator), c.expected) << c.reply;
  }
}

}  // namespace
}  // namespace ta::test
