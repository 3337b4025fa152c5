// The adapter's replies, byte for byte, and what its set commands change.
#include "sim/at_interpreter.h"

#include <gtest/gtest.h>

#include "serial/listing.h"
#include "serial/text.h"

namespace ta::sim {
namespace {

// Feeds command lines to AtInterpreter and compares its replies, and the model behind them, with
// expected values. Feed takes bytes as typed and returns echo and answer in one string; the
// fixture's Send takes the echo off again. Settings live in the adapter's model, so lines sent to
// one adapter build on each other, and tests that need independent rows make a new adapter for
// each. The later tests cover injected faults, the line observer, and cutting values out of the
// replies with Find, Tail, Head and Mid.
struct Exchange {
  std::string line;
  std::string reply;  // after the echo
};

// Send needs the echo to be on: after ATE0 the reply would not begin with the line, and the cut
// would fall inside the answer. The test that turns the echo off calls Feed directly.
class AtInterpreterTest : public ::testing::Test {
 protected:
  // Sends one line and checks that the reply begins with its echo.
  std::string Send(const std::string& line) {
    const std::string out = adapter_.Feed(line);
    EXPECT_EQ(out.substr(0, line.size()), line) << "no echo of " << line;
    return out.substr(line.size());
  }
  AtInterpreter adapter_;
};

TEST_F(AtInterpreterTest, ListingsOfTheFactorySettings) {
  // A line may hold several commands: ATE1Q0V1I4 runs four and gets a single OK at its end.
  const Exchange table[] = {
      {"ATE1Q0V1I4\r", "\r\nKORVIAX-7 ZEL Corporation\r\n\r\nOK\r\n"},
      {"ATI3\r", "\r\n1.10\r\n\r\nOK\r\n"},
      {"AT/S\r", "\r\nSEPARATOR INFORMATION\r\n\r\n(1)CSD SUBADDRESS        = '/\r\n\r\nOK\r\n"},
      {"AT#C\r",
       "\r\nDATA PORT CAUSE INFORMATION\r\n\r\n"
       "CHARGE                   = \\40\r\n"
       "CAUSE                    = #16\r\n\r\nOK\r\n"},
      {"AT\\C\r",
       "\r\nTOTAL CHARGE INFORMATION\r\n\r\nDATA PORT                = \\12340\r\n\r\nOK\r\n"},
      {"AT\\L0\r",
       "\r\nLAST DIAL INFORMATION\r\n\r\nDATA PORT                = 0120444555/3\r\n\r\nOK\r\n"},
      {"AT\\L1\r",
       "\r\nRECEIVE INFORMATION\r\n\r\n"
       "RECEIVE CALLED PARTY     = 0312345678/12\r\n"
       "RECEIVE CALLING PARTY    = 0459876543\r\n\r\nOK\r\n"},
      {"AT#H\r", "\r\nDATA PORT SELF ADDRESS INFORMATION\r\n\r\n0312345678/12\r\n\r\nOK\r\n"},
      {"AT$N\r",
       "\r\nDATA PORT INFORMATION\r\n\r\n"
       "(1)PPP MODE              = ON\r\n"
       "(2)DATA DISCRIMINATION   = OFF(0)\r\n"
       "(3)DATA PORT HLC         = NOT USED\r\n"
       "(4)RECEIVE SPEED CHECK   = OFF\r\n"
       "(5)DATA GLOBAL CHECK     = ON\r\n"
       "(6)DATA SUBADDRESS CHECK = ON\r\n"
       "(9)NOTHING TRANSFER TIME = 0 MIN\r\n"
       "(10)CALL BACK MODE       = OFF\r\n"
       "(11)MULTI LINK MODE      = ON\r\n"
       "(12)DATA ID NOTIFY       = PERMIT\r\n"
       "(14)DATA TRANSFER TIME   = 0 H\r\n\r\nOK\r\n"},
      {"AT$M\r",
       "\r\nMULTI LINK INFORMATION\r\n\r\n"
       "(1)MULTI LINK MODE       = ON(1)\r\n"
       "(3)THROUGHPUT BOD        = OFF(0)\r\n"
       "(4)LINK ADD DETECT TIME  = 20 SEC\r\n"
       "(5)LINK DEL DETECT TIME  = 30 SEC\r\n"
       "(6)LINK ADD THRESHOLD    = 80%\r\n"
       "(7)LINK DEL THRESHOLD    = 20%\r\n\r\nOK\r\n"},
      {"AT\\S0\r",
       "\r\nSYSTEM INFORMATION NO.0\r\n\r\n"
       "DATA SPEED               = 64000BPS\r\n"
       "DTE SPEED                = 230400BPS\r\n"
       "ECHO STATUS              = ON\r\n"
       "ER MODE                  = FOLLOW ER\r\n"
       "CD MODE                  = FOLLOW CARRIER\r\n"
       "DR MODE                  = ALWAYS ON\r\n"
       "ER STATUS                = ON\r\n"
       "DR STATUS                = ON\r\n"
       "CD STATUS                = OFF\r\n"
       "RS STATUS                = ON\r\n"
       "CS STATUS                = ON\r\n\r\nOK\r\n"},
      {"AT&H\r",
       "\r\nSTORE DIAL INFORMATION\r\n\r\n0=0120444555/3\r\n1=0459876543\r\n2=0663334444/21\r\n"
       "3=BUFFER EMPTY\r\n4=BUFFER EMPTY\r\n5=BUFFER EMPTY\r\n6=BUFFER EMPTY\r\n"
       "7=BUFFER EMPTY\r\n8=BUFFER EMPTY\r\n9=BUFFER EMPTY\r\n\r\nOK\r\n"},
      {"AT$N0\r", ""},  // checked below: the same listing as AT$N
  };
  // Taken before the loop as the expected text for the row with an empty reply. The AT$N row
  // compares the same listing with its literal bytes, so AT$N0 is tied to them as well.
  const std::string dataPort = Send("AT$N\r");
  for (const Exchange& e : table) {
    const std::string expected = e.reply.empty() ? dataPort : e.reply;
    EXPECT_EQ(Send(e.line), expected) << e.line;
  }
}

// The expected value begins with the key itself and ends before the CR, as in "3=123/5" for the
// key "3=". A key may take in part of the item number, such as the ")" before LINK DEL DETECT
// TIME.
struct SetThenQuery {
  std::string set;
  std::string query;
  std::string key;
  std::string value;  // ListingValue of the query's reply
};

TEST_F(AtInterpreterTest, SetCommandsShowInTheirListings) {
  const SetThenQuery table[] = {
      {"AT$N6=0\r", "AT$N\r", "DATA SUBADDRESS CHECK", "DATA SUBADDRESS CHECK = OFF"},
      {"AT$N5=0\r", "AT$N\r", "DATA GLOBAL CHECK", "DATA GLOBAL CHECK     = OFF"},
      {"AT$N5=1\r", "AT$N\r", "DATA GLOBAL CHECK", "DATA GLOBAL CHECK     = ON"},
      {"AT$N2=1\r", "AT$N\r", "DATA DISCRIMINATION", "DATA DISCRIMINATION   = ON(1)"},
      {"AT$N2=2\r", "AT$N\r", "DATA DISCRIMINATION", "DATA DISCRIMINATION   = CALL BACK ONLY(2)"},
      {"AT$N2=3\r", "AT$N\r", "DATA DISCRIMINATION", "DATA DISCRIMINATION   = NORMAL ONLY(3)"},
      {"AT$N12=0\r", "AT$N\r", "DATA ID NOTIFY", "DATA ID NOTIFY       = FORBID"},
      {"AT$N12=2\r", "AT$N\r", "DATA ID NOTIFY", "DATA ID NOTIFY       = SUBSCRIPTION"},
      {"AT$N9=10\r", "AT$N\r", "NOTHING TRANSFER TIME", "NOTHING TRANSFER TIME = 10 MIN"},
      {"AT$N14=7\r", "AT$N\r", "DATA TRANSFER TIME", "DATA TRANSFER TIME   = 7 H"},
      {"AT$n10=1\r", "AT$N0\r", "(10)CALL BACK MODE", "(10)CALL BACK MODE       = ON"},
      {"AT$M3=1\r", "AT$M\r", "THROUGHPUT BOD", "THROUGHPUT BOD        = ON(1)"},
      {"AT$M4=60\r", "AT$M\r", "LINK ADD DETECT TIME", "LINK ADD DETECT TIME  = 60 SEC"},
      {"AT$M5=10\r", "AT$M\r", ")LINK DEL DETECT TIME", ")LINK DEL DETECT TIME  = 10 SEC"},
      {"AT$M6=90\r", "AT$M\r", "LINK ADD THRESHOLD", "LINK ADD THRESHOLD    = 90%"},
      {"AT$M7=40\r", "AT$M\r", "LINK DEL THRESHOLD", "LINK DEL THRESHOLD    = 40%"},
      {"AT&D1\r", "AT\\S0\r", "ER MODE", "ER MODE                  = ON HOLD"},
      {"AT&D2\r", "AT\\S0\r", "ER MODE", "ER MODE                  = IN CALL ONLY"},
      {"AT&Z3=123/5\r", "AT&H\r", "3=", "3=123/5"},
      {"AT&Z0=\r", "AT&H\r", "0=", "0=BUFFER EMPTY"},
      {"AT&Z9=0312345678\r", "AT&H\r", "9=", "9=0312345678"},
      {"AT#Z123/5\r", "AT#H\r", "INFORMATION", "INFORMATION\r\n\r\n123/5"},
      {"AT\\C1\r", "AT\\C\r", "DATA PORT", "DATA PORT                = \\0"},
  };
  for (const SetThenQuery& c : table) {
    // Starting from the factory settings for each row keeps an earlier one, such as AT$N5=0, from
    // deciding a later one.
    AtInterpreter adapter;
    EXPECT_EQ(adapter.Feed(c.set), c.set + "\r\nOK\r\n") << c.set;
    const std::string listing = adapter.Feed(c.query);
    // The own address stands below the heading on a line without a label, so it is looked up as
    // raw text. The added CR makes 123/5 match where the address ends, not at the front of 123/56.
    if (c.key == "INFORMATION") {
      EXPECT_NE(listing.find(c.value + "\r"), std::string::npos) << c.set;
    } else {
      EXPECT_EQ(ListingValue(listing, c.key), c.value) << c.set;
    }
  }
}

TEST_F(AtInterpreterTest, NumbersReadBackThroughTheListingUnits) {
  // The three values set here differ from the factory ones (0, 20 and 80). The other three items
  // are left alone and read back as 0, 30 and 20.
  Send("AT$N9=3\r");
  Send("AT$M4=40\r");
  Send("AT$M6=70\r");
  const std::string data = Send("AT$N\r");
  const std::string multi = Send("AT$M\r");
  EXPECT_EQ(ListingNumber(ListingValue(data, "NOTHING TRANSFER TIME"), "MIN"), 3);
  EXPECT_EQ(ListingNumber(ListingValue(data, "DATA TRANSFER TIME"), "H"), 0);
  EXPECT_EQ(ListingNumber(ListingValue(multi, "LINK ADD DETECT TIME"), "SEC"), 40);
  EXPECT_EQ(ListingNumber(ListingValue(multi, ")LINK DEL DETECT TIME"), "SEC"), 30);
  EXPECT_EQ(ListingNumber(ListingValue(multi, "LINK ADD THRESHOLD"), "%"), 70);
  EXPECT_EQ(ListingNumber(ListingValue(multi, "LINK DEL THRESHOLD"), "%"), 20);
}

TEST_F(AtInterpreterTest, RefusedCommandsAnswerErrorAndChangeNothing) {
  // Several rows sit close to values accepted elsewhere: AT$M4=60 works but 25 does not, and
  // AT$N2=3 works but 4 does not. Item 10 is set with a lower-case n, so AT$N10=1 and AT$n9=1 both
  // fail. The last two rows are refused for length, with a number of 33 digits and a subaddress of
  // 20.
  const std::string refused[] = {
      "AT$M4=0\r",
      "AT$M4=25\r",
      "AT$M5=70\r",
      "AT$M6=50\r",
      "AT$M6=100\r",
      "AT$M7=5\r",
      "AT$M7=-1\r",
      "AT$N9=61\r",
      "AT$N9=-1\r",
      "AT$N14=25\r",
      "AT$N2=4\r",
      "AT$N12=3\r",
      "AT$N6=2\r",
      "AT$N6=\r",
      "AT$N6=1x\r",
      "AT$N10=1\r",
      "AT$n9=1\r",
      "AT$n10=2\r",
      "AT$N3=1\r",
      "AT$N7\r",
      "AT&D3\r",
      "AT\\C2\r",
      "AT\\L2\r",
      "AT\\S1\r",
      "ATI9\r",
      "ATZ2\r",
      "ATE2\r",
      "ATX\r",
      "AT&Z=1\r",
      "AT&ZA=1\r",
      "AT&Z1=1=2\r",
      "AT#Z1\t2\r",
      "AT#Z123456789012345678901234567890123\r",
      "AT#Z1/12345678901234567890\r",
  };
  // A copy, so it keeps the state from before the loop. The comparison comes once, after the whole
  // table, and a failure there does not tell which line made the change.
  const AdapterModel before = adapter_.Model();
  for (const std::string& line : refused) {
    EXPECT_EQ(Send(line), "\r\nERROR\r\n") << line;
  }
  EXPECT_EQ(adapter_.Model(), before);
}

TEST_F(AtInterpreterTest, EchoQuietAndVerboseFollowTheirCommands) {
  EXPECT_EQ(adapter_.Feed("ATE0\r"), "ATE0\r\r\nOK\r\n");
  EXPECT_EQ(adapter_.Feed("ATI3\r"), "\r\n1.10\r\n\r\nOK\r\n");
  // The setting already applies to its own result: 0 stands for OK and, on the next line, 4 for
  // ERROR, with a CR after the digit and no line feed.
  EXPECT_EQ(adapter_.Feed("ATV0\r"), "0\r");
  EXPECT_EQ(adapter_.Feed("ATX\r"), "4\r");
  // Quiet mode silences even the OK of the command that sets it.
  EXPECT_EQ(adapter_.Feed("ATQ1\r"), "");
  // The echo of a line follows the setting in force while it was typed.
  EXPECT_EQ(adapter_.Feed("ATE1Q0V1I4\r"), "\r\nKORVIAX-7 ZEL Corporation\r\n\r\nOK\r\n");
  // A line may come in pieces; lines that do not begin with AT are ignored.
  EXPECT_EQ(adapter_.Feed("AT$"), "AT$");
  // The first piece was echoed at once, but the answer waits for the CR.
  EXPECT_EQ(adapter_.Feed("N9=4\r"), "N9=4\r\r\nOK\r\n");
  EXPECT_EQ(adapter_.Feed("hello\r"), "hello\r");
  // The 4 shows that "AT$" and "N9=4" were joined into one command.
  EXPECT_EQ(adapter_.Model().dataPort.noTrafficMinutes, 4);
}

TEST_F(AtInterpreterTest, ResetKeepsPhoneBookAndOwnAddress) {
  // These lines move two addresses and three settings away from their factory values, so what ATZ1
  // keeps can be told from what it resets.
  Send("AT&Z5=777/8\r");
  Send("AT#Z999\r");
  Send("AT$N9=9\r");
  Send("AT&D2\r");
  Send("AT$M3=1\r");
  EXPECT_EQ(Send("ATZ1\r"), "\r\nOK\r\n");
  const AdapterModel& m = adapter_.Model();
  EXPECT_EQ(m.phoneBook[5], (Address{"777", "8"}));
  EXPECT_EQ(m.ownAddress, (Address{"999", ""}));
  EXPECT_EQ(m.dataPort.noTrafficMinutes, 0);
  EXPECT_EQ(m.erMode, 0);
  EXPECT_FALSE(m.multilinkSettings.throughputBod);
}

TEST_F(AtInterpreterTest, ZeroReloadsWhatWasStored) {
  Send("AT$N9=5\r");
  // Stores the 5. The 8 set afterwards is not stored, so ATZ brings back 5.
  Send("AT$S\r");
  Send("AT$N9=8\r");
  // Clears the factory charge of 12340 after the store. If ATZ reloaded charges too, 12340 would
  // return.
  Send("AT\\C1\r");
  Send("ATZ\r");
  EXPECT_EQ(adapter_.Model().dataPort.noTrafficMinutes, 5);
  EXPECT_EQ(adapter_.Model().calls.totalCharge, "0");  // a charge is no setting
}

TEST_F(AtInterpreterTest, KeysMeetTheirOwnItemFirstForEveryValue) {
  // Whatever the values, no key may occur before its item line.
  for (int mode = 0; mode <= 2; ++mode) {
    AtInterpreter adapter;
    adapter.Feed("AT&D" + std::to_string(mode) + "\r");
    adapter.Feed("AT$N12=" + std::to_string(mode) + "\r");
    // The loop's 0 to 2 becomes 1 to 3 here, which leaves out the factory value 0.
    adapter.Feed("AT$N2=" + std::to_string(mode + 1) + "\r");
    const std::string system = adapter.Feed("AT\\S0\r");
    const std::string data = adapter.Feed("AT$N\r");
    const std::string er = ListingValue(system, "ER MODE");
    // Comparing two truth values also demands absence: in mode 2 the line reads IN CALL ONLY, and
    // neither of the two texts may occur.
    EXPECT_EQ(er.find("FOLLOW ER") != std::string::npos, mode == 0);
    EXPECT_EQ(er.find("ON HOLD") != std::string::npos, mode == 1);
    const std::string notify = ListingValue(data, "DATA ID NOTIFY");
    EXPECT_EQ(notify.find("FORBID") != std::string::npos, mode == 0);
    EXPECT_EQ(notify.find("PERMIT") != std::string::npos, mode == 1);
    for (const char* key : {"DATA SUBADDRESS CHECK", "DATA GLOBAL CHECK", "DATA DISCRIMINATION",
                            "DATA ID NOTIFY", "NOTHING TRANSFER TIME", "DATA TRANSFER TIME"}) {
      // An item line has "= " between label and value and the heading has none, so a key that
      // matched in the heading would fail here.
      EXPECT_NE(ListingValue(data, key).find("= "), std::string::npos) << key;
    }
  }
}

TEST(AtInterpreterFaults, ChangeWhatTheAdapterSends) {
  const std::string identify = "ATE1Q0V1I4\r";
  // Makes a new adapter with one fault per call, so that no two faults act together.
  const auto reply = [&](const char* fault, const std::string& line) {
    Faults faults;
    EXPECT_TRUE(ApplyFault(fault, faults)) << fault;
    AtInterpreter adapter(AdapterModel::FactoryDefaults(), faults);
    return adapter.Feed(line);
  };
  // Not even the echo comes back, unlike with the "error" fault, which keeps it.
  EXPECT_EQ(reply("silent", identify), "");
  EXPECT_EQ(reply("error", identify), identify + "\r\nERROR\r\n");
  EXPECT_EQ(reply("no-ident", identify), identify + "\r\nGENERIC ISDN TA\r\n\r\nOK\r\n");
  EXPECT_EQ(reply("no-connect", "AT>D\r"), "AT>D\r\r\nERROR\r\n");
  const std::string zeros = reply("zero-bytes", identify);
  // The 11 bytes of the line and the 35 of its normal answer (25 for the name, 10 for the line
  // breaks and OK) come back as 46 zeros. The length is given outright because a string built from
  // a literal would end at the first zero byte.
  EXPECT_EQ(zeros, std::string(identify.size() + 35, '\0'));
  const std::string noise = reply("garbage", identify);
  EXPECT_EQ(noise.size(), zeros.size());
  // Where char is signed, a byte of 0x80 or more would compare as negative without the cast.
  for (const char c : noise) EXPECT_GE(static_cast<unsigned char>(c), 0x80);
}

TEST(AtInterpreterFaults, NamesAndCounts) {
  Faults faults;
  EXPECT_TRUE(ApplyFault("hangup-after=3", faults));
  EXPECT_EQ(faults.hangupAfterLines, 3);
  EXPECT_TRUE(ApplyFault("hangup-in-download=1000", faults));
  EXPECT_EQ(faults.hangupInDownload, 1000);
  for (const char* bad :
       {"hangup-after=", "hangup-after=0", "hangup-after=2x", "hangup-in-download", "loud", ""}) {
    // A refused name must leave the faults untouched. A count of 0, a missing count and "2x" are
    // refused outright; the 2 is not taken from the last.
    Faults unchanged;
    EXPECT_FALSE(ApplyFault(bad, unchanged)) << bad;
    EXPECT_EQ(unchanged, Faults{});
  }
}

TEST(AtInterpreterObserver, SeesEachLineWithItsCr) {
  AtInterpreter adapter;
  std::vector<std::string> lines;
  adapter.SetLineObserver([&](const std::string& line) { lines.push_back(line); });
  // Two lines in one call are split at their CRs and reported in order.
  adapter.Feed("ATI3\rAT\\C1\r");
  EXPECT_EQ(lines, (std::vector<std::string>{"ATI3\r", "AT\\C1\r"}));
  EXPECT_EQ(adapter.LinesReceived(), 2u);
}

}  // namespace
}  // namespace ta::sim

namespace ta::sim {
namespace {

// The programs' own ways of cutting values out of these replies, step by step.
std::string MarkedValue(const std::string& reply, const std::string& key, char marker, int skip) {
  // The callers' keys begin with a line break, and the 2 steps over it. Without that, the search
  // for '\r' would stop at the key's own CR and not at the end of the item's line. For "\40" with
  // skip 1, the CR lies three places after the marker, so the count is 3 - 1 = 2 and the result is
  // "40". Skip 0 keeps the marker, as in "#16".
  const std::string rest = Tail(reply, Find(reply, key) + 2);
  const int m = Find(rest, marker);
  const int e = Find(rest, '\r');
  return Mid(rest, m + skip, e - m - skip);
}

// Cuts like MarkedValue, but the marker is the two characters "= ", and both are left out. For "=
// 0312345678/12" the CR lies 15 places after the "=", so 15 - 2 = 13 characters remain.
std::string ValueAfterEquals(const std::string& reply, const std::string& key) {
  const std::string rest = Tail(reply, Find(reply, key) + 2);
  const int q = Find(rest, "= ");
  const int e = Find(rest, '\r');
  return Mid(rest, q + 2, e - q - 2);
}

TEST(AtInterpreterReplies, FitTheProgramsExtraction) {
  AtInterpreter adapter;
  const std::string lastCall = adapter.Feed("AT#C\r");
  EXPECT_EQ(MarkedValue(lastCall, "\r\nCHARGE", '\\', 1), "40");
  // The line break in the key matters here: the heading, DATA PORT CAUSE INFORMATION, also
  // contains CAUSE, but not at the start of a line.
  EXPECT_EQ(MarkedValue(lastCall, "\r\nCAUSE", '#', 0), "#16");
  EXPECT_EQ(MarkedValue(adapter.Feed("AT\\C\r"), "\r\nDATA PORT", '\\', 1), "12340");

  const std::string incoming = adapter.Feed("AT\\L1\r");
  EXPECT_EQ(ValueAfterEquals(incoming, "\r\nRECEIVE CALLED PARTY"), "0312345678/12");
  EXPECT_EQ(ValueAfterEquals(incoming, "\r\nRECEIVE CALLING PARTY"), "0459876543");
  EXPECT_EQ(ValueAfterEquals(adapter.Feed("AT\\L0\r"), "\r\nDATA PORT"), "0120444555/3");

  const std::string version = adapter.Feed("ATI3\r");
  // The reply starts "ATI3\r\r\n1.10". The CR at 4 is followed by another CR, so the first "\r\n"
  // is at 5, and 5 + 2 = 7 is where the version begins.
  const std::string afterEcho = Tail(version, Find(version, "\r\n") + 2);
  EXPECT_EQ(Head(afterEcho, Find(afterEcho, '\r')), "1.10");

  const std::string own = adapter.Feed("AT#H\r");
  // 15 is the length of the text searched for, 11 letters and 4 line break characters, so the rest
  // starts at the address itself.
  const std::string ownLine = Tail(own, Find(own, "INFORMATION\r\n\r\n") + 15);
  EXPECT_EQ(Head(ownLine, Find(ownLine, '\r')), "0312345678/12");

  // Nothing stored: the markers the programs look for.
  adapter.Feed("AT#Z\r");
  // The own address was emptied by a command, but the last dialled number is emptied in the model
  // directly. Model() gives access to the adapter's live state, so the next listing shows the
  // change.
  adapter.Model().calls.lastDialled = {};
  EXPECT_NE(Find(adapter.Feed("AT#H\r"), "BUFFER EMPTY"), -1);
  EXPECT_NE(Find(adapter.Feed("AT\\L0\r"), "BUFFER EMPTY"), -1);
}

}  // namespace
}  // namespace ta::sim
