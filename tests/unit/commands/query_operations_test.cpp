// The queries over the channel: values from a scripted adapter's listings. What a
// silent adapter leaves in each output is in the operations table of command_lines_test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commands/commands.h"
#include "tests/unit/commands/command_fixture.h"
#include "tests/unit/commands/listing_text.h"

namespace ta::test {
namespace {

using QueryTest = CommandTest;

TEST_F(QueryTest, LastCallAndItsCause) {
  // AnswerLines supplies the echo and the closing OK, so the body holds just what lies between
  // them. It opens with "\r\n" because the echo ends in a bare CR.
  AnswerLines({{"AT#C\r", "\r\nDATA PORT CAUSE INFORMATION\r\n" + Item("CHARGE", "\\120") +
                              Item("CAUSE", "#16") + "\r\n"}});
  std::string charge = "x", cause = "x";
  QueryLastCall(charge, cause);
  // The backslash that the listing prints before the amount is dropped.
  EXPECT_EQ(charge, "120");
  EXPECT_EQ(cause, "#16");
  // DescribeCause works in place: the query leaves the bare "#16" and this call appends the text.
  DescribeCause(cause);
  EXPECT_EQ(cause, "#16 正常切断");
}

TEST_F(QueryTest, TotalChargeFromTheDataPortLine) {
  AnswerLines(
      {{"AT\\C\r", "\r\nTOTAL CHARGE INFORMATION\r\n" + Item("DATA PORT", "\\3400") + "\r\n"}});
  EXPECT_EQ(QueryTotalCharge(), "3400");
}

TEST_F(QueryTest, LastNumbersUseTheLearnedSeparator) {
  // With '*' as the separator, "03/1*2" has to split into "03/1" and "2"; splitting at the '/'
  // would give "03" instead.
  g_subaddressSeparator = '*';
  AnswerLines(
      {{"AT\\L1\r", "\r\nRECEIVE INFORMATION\r\n" + Item("RECEIVE CALLED PARTY", "03/1*2") +
                        Item("RECEIVE CALLING PARTY", "BUFFER EMPTY") + "\r\n"},
       {"AT\\L0\r", "\r\nLAST DIAL INFORMATION\r\n" + Item("DATA PORT", "0612*34") + "\r\n"}});
  std::string a = "x", b = "x", c = "x", d = "x";
  QueryLastIncoming(a, b, c, d);
  EXPECT_EQ(a, "03/1");
  EXPECT_EQ(b, "2");
  // "BUFFER EMPTY" stands for no number, so both outputs are cleared and the words do not come
  // through as an address.
  EXPECT_EQ(c, "");
  EXPECT_EQ(d, "");
  std::string address = "x", subaddress = "x";
  QueryLastOutgoing(address, subaddress);
  EXPECT_EQ(address, "0612");
  EXPECT_EQ(subaddress, "34");
}

TEST_F(QueryTest, FirmwareVersion) {
  // The body ends without CR LF: the CR that completes the version line comes from the
  // "\r\nOK\r\n" that AnswerLines appends.
  AnswerLines({{"ATI3\r", "\r\nKORVIA X-7 Ver 1.10"}});
  std::string version = "x";
  QueryFirmwareVersion(version);
  EXPECT_EQ(version, "KORVIA X-7 Ver 1.10");
}

TEST_F(QueryTest, OwnAddress) {
  // The address stands alone on a line after a blank one, not in a padded item with a name and "=
  // ".
  AnswerLines({{"AT#H\r", "\r\nDATA PORT SELF ADDRESS INFORMATION\r\n\r\n0312345678/99\r\n"}});
  std::string address = "x", subaddress = "x";
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address, "0312345678");
  EXPECT_EQ(subaddress, "99");
}

TEST_F(QueryTest, IncomingSettingsWithoutModeWordKeepTheCallersDiscrimination) {
  AnswerLines({{"AT$N\r", "\r\nDATA PORT INFORMATION\r\n" + Item("(2)DATA DISCRIMINATION", "?") +
                              Item("(5)DATA GLOBAL CHECK", "OFF") +
                              Item("(6)DATA SUBADDRESS CHECK", "OFF") +
                              Item("(12)DATA ID NOTIFY", "PERMIT") + "\r\n"}});
  // 7 is no mode at all, so that a value written in its place shows.
  std::int32_t subaddressOff = 7, globalOff = 7, discrimination = 7, notify = 7;
  QueryIncomingSettings(subaddressOff, globalOff, discrimination, notify);
  // The outputs say that a check is off, so "OFF" in the listing reads as 1.
  EXPECT_EQ(subaddressOff, 1);
  EXPECT_EQ(globalOff, 1);
  EXPECT_EQ(discrimination, 7);
  EXPECT_EQ(notify, 1);
}

TEST_F(QueryTest, CallbackMode) {
  // This body goes from the echo straight to the item, without the heading that the full AT$N
  // listing has.
  AnswerLines({{"AT$N0\r", Item("(10)CALL BACK MODE", "ON(1)") + "\r\n"}});
  EXPECT_EQ(QueryCallbackMode(), 1);
}

TEST_F(QueryTest, BodSettings) {
  AnswerLines(
      {{"AT$M\r",
        "\r\nMULTI LINK INFORMATION\r\n" + Item("(3)THROUGHPUT BOD", "ON(1)") +
            Item("(4)LINK ADD DETECT TIME", "20SEC") + Item("(5)LINK DEL DETECT TIME", "30SEC") +
            Item("(6)LINK ADD THRESHOLD", "60%") + Item("(7)LINK DEL THRESHOLD", "40%") + "\r\n"}});
  std::int32_t on = 7, add = 7, del = 7, addThreshold = 7, delThreshold = 7;
  QueryBodSettings(on, add, del, addThreshold, delThreshold);
  EXPECT_EQ(on, 1);
  // Values come back as indexes: 20 seconds is 20 / 10 - 1 = 1 and 30 seconds is 2, a 60% add
  // threshold is (60 - 60) / 10 = 0, and a 40% drop threshold is 40 / 10 - 1 = 3.
  EXPECT_EQ(add, 1);
  EXPECT_EQ(del, 2);
  EXPECT_EQ(addThreshold, 0);
  EXPECT_EQ(delThreshold, 3);
}

TEST_F(QueryTest, PhoneBookUsesTheLearnedSeparator) {
  g_subaddressSeparator = '*';
  AnswerLines({{"AT&H\r", "\r\nSTORE DIAL INFORMATION\r\n\r\n0=BUFFER EMPTY\r\n1=12/3*4\r\n"}});
  PhoneBookTexts addresses, subaddresses;
  QueryPhoneBook(addresses, subaddresses);
  // The entry's own digit chooses the slot, and the '/' stays part of the address because '*' is
  // the separator.
  EXPECT_EQ(addresses[1], "12/3");
  EXPECT_EQ(subaddresses[1], "4");
  EXPECT_EQ(addresses[0], "");
}

}  // namespace
}  // namespace ta::test
