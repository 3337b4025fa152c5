/*
 * Runs ConnectDevice against a scripted adapter on a manual clock and checks which speeds it
 * tries, what it writes and whether the port ends up open. The fixture's responder answers only
 * while the device's speed equals answerSpeed, so a test picks its case by setting answerSpeed,
 * identification or separatorReply before it connects. The learned character lands in the global
 * g_subaddressSeparator, which SetUp resets because it outlives a test. SeparatorFromListing is
 * also tried alone on good and damaged replies.
 */
#include <gtest/gtest.h>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

using test::ScriptedDevice;

// The tail is followed directly by the line end, so a tail cut short after the quote leaves a CR
// where the separator would stand.
std::string SeparatorListing(const std::string& itemTail) {
  return "AT/S\r\r\nSEPARATOR INFORMATION\r\n\r\n(1)CSD SUBADDRESS" + itemTail + "\r\n\r\nOK\r\n";
}

// An adapter that answers at one speed only.
class HandshakeTest : public testing::Test {
 protected:
  // The abandoned-probe test also calls this by hand, to give each replacement device a responder.
  void SetUp() override {
    g_subaddressSeparator = '/';
    // The lambda reads the members when a command arrives, so a test may still change them after
    // SetUp.
    device->SetResponder([this](const std::string& line) -> std::string {
      // An empty reply is silence: the probe has to wait until its time runs out.
      if (device->Speed() != answerSpeed) return {};
      if (line == "ATE1Q0V1I4\r") return line + identification;
      if (line == "AT/S\r") return separatorReply;
      return line + "\r\nERROR\r\n";
    });
  }
  // The hook and the abandoned state are global. A hook left behind could refer to locals of a
  // finished test, and an abandoned link would end the next test's probe at once.
  void TearDown() override {
    SetIdleHook({});
    ResumeLink();
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>(clock);
  // Members are initialized in order of declaration, so clock and device must stand above this
  // one.
  ScopedSerialBackend backend{device, clock};
  std::int32_t answerSpeed = 230400;
  std::string identification = "\r\nKORVIAX-7 ZEL Corporation\r\n\r\nOK\r\n";
  std::string separatorReply = SeparatorListing("        = '#");
};

TEST_F(HandshakeTest, FindsTheAdapterAtTheFirstSpeed) {
  EXPECT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(device->ConfiguredSpeeds(), std::vector<std::int32_t>{230400});
  // The listing is asked for only once the identification has been accepted, on the same open
  // port.
  EXPECT_EQ(device->Written(), "ATE1Q0V1I4\rAT/S\r");
  EXPECT_EQ(g_subaddressSeparator, '#');
  EXPECT_TRUE(device->IsOpen());
}

TEST_F(HandshakeTest, SlowerAdapterIsFoundAfterTheFasterSpeedsTimeOut) {
  answerSpeed = 57600;
  const std::int64_t start = clock->NowMs();
  EXPECT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(device->ConfiguredSpeeds(), (std::vector<std::int32_t>{230400, 115200, 57600}));
  EXPECT_EQ(device->Speed(), 57600);
  EXPECT_GT(clock->NowMs() - start, 2 * 1000);  // two identification waits of more than 1 s
  // A wait's length depends on where in a clock second it starts, so the total is bounded, not
  // fixed: two silent speeds take more than 2 s and at most 4 s.
  EXPECT_LE(clock->NowMs() - start, 2 * 2000);
}

TEST_F(HandshakeTest, SilentPortIsClosedAgainAfterAllSpeeds) {
  // None of the six speeds is 0, so the responder stays silent at each of them.
  answerSpeed = 0;
  EXPECT_EQ(ConnectDevice("COM1"), kNoAdapter);
  EXPECT_EQ(device->ConfiguredSpeeds(),
            (std::vector<std::int32_t>{230400, 115200, 57600, 38400, 19200, 9600}));
  EXPECT_FALSE(device->IsOpen());
  EXPECT_EQ(ConnectDevice("COM1"), kNoAdapter);  // may be run again
}

TEST_F(HandshakeTest, OtherDeviceWithoutTheIdentificationIsNoAdapter) {
  identification = "\r\nSOME OTHER MODEM\r\n\r\nOK\r\n";
  EXPECT_EQ(ConnectDevice("COM1"), kNoAdapter);
  // This modem answers with OK but lacks the identification, so the listing command must not be
  // sent to it.
  EXPECT_EQ(device->Written().find("AT/S"), std::string::npos);
}

TEST_F(HandshakeTest, RefusedSpeedCountsAsNoAnswer) {
  answerSpeed = 115200;
  device->SetAcceptedSpeeds({115200});
  EXPECT_EQ(ConnectDevice("COM1"), kConnected);
  // The refused 230400 is missing here because the device lists only the speeds it accepted.
  EXPECT_EQ(device->ConfiguredSpeeds(), std::vector<std::int32_t>{115200});
}

TEST_F(HandshakeTest, MissingPortIsCodeOneAndNothingIsTried) {
  device->SetOpenablePaths({DefaultPortPath("COM2")});
  EXPECT_EQ(ConnectDevice("COM1"), kPortUnavailable);
  // Opening comes before the first speed is set, so a port that cannot be opened leaves no speed
  // behind.
  EXPECT_TRUE(device->ConfiguredSpeeds().empty());
  EXPECT_EQ(ConnectDevice("COM2"), kConnected);
}

TEST_F(HandshakeTest, EachSuccessfulHandshakeLearnsTheSeparatorAnew) {
  EXPECT_EQ(g_subaddressSeparator, '/');
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(g_subaddressSeparator, '#');
  // A successful handshake leaves the port open; it is closed here so that the second one starts
  // afresh.
  PortClose();
  separatorReply = SeparatorListing("        = '*");
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(g_subaddressSeparator, '*');
}

// A program ended from outside abandons the link mid-probe: no further speed is
// tried, nothing more is written, the port closes, all within one idle period.
TEST_F(HandshakeTest, AbandonedProbeStopsAtOnceAndClosesThePort) {
  struct Case {
    const char* when;
    std::int32_t answerSpeed;
    std::string separatorReply;
    std::int64_t abandonAfterMs;
    std::vector<std::int32_t> speedsTried;
  };
  // The probe starts on a whole second. With no answers the first speed takes 2000 ms, so 2500 ms
  // falls into the wait at the second speed. In the other case the identification is answered and
  // the listing is not, so 500 ms falls into the wait for the listing.
  const Case cases[] = {
      {"waiting for the identification at the second speed", 0, "", 2500, {230400, 115200}},
      {"waiting for the separator listing", 230400, "", 500, {230400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // A new device starts with empty records, so the speeds and writes checked below belong to
    // this case alone.
    device = std::make_shared<ScriptedDevice>(clock);
    SetSerialBackend(device, clock);  // the fixture's guard restores what came before
    SetUp();
    // Lifts the abandonment left by the case before, which would otherwise end this probe before
    // it began.
    ResumeLink();
    answerSpeed = c.answerSpeed;
    separatorReply = c.separatorReply;
    clock->AdvanceTo((clock->NowMs() / 1000 + 1) * 1000);  // each speed's wait lasts 2 s
    const std::int64_t abandonAt = clock->NowMs() + c.abandonAfterMs;
    SetIdleHook([&] {
      if (clock->NowMs() >= abandonAt) AbandonLink();
    });
    EXPECT_EQ(ConnectDevice("COM1"), kNoAdapter);
    EXPECT_LE(clock->NowMs(), abandonAt + 20);
    EXPECT_EQ(device->ConfiguredSpeeds(), c.speedsTried);
    ASSERT_FALSE(device->Writes().empty());
    EXPECT_LT(device->Writes().back().atMs, abandonAt) << "nothing written after the request";
    EXPECT_FALSE(device->IsOpen());

    // Abandonment lasts until ResumeLink: the second probe must neither write nor let any time
    // pass.
    const std::size_t writes = device->Writes().size();
    const std::int64_t before = clock->NowMs();
    EXPECT_EQ(ConnectDevice("COM1"), kNoAdapter) << "a later probe ends at once too";
    EXPECT_EQ(device->Writes().size(), writes);
    EXPECT_EQ(clock->NowMs(), before);
    EXPECT_FALSE(device->IsOpen());
  }
}

TEST(SeparatorFromListing, TakesTheThirdCharacterAfterTheEqualsSign) {
  struct Case {
    std::string reply;
    std::optional<char> separator;
  };
  // In = '# the characters after the equals sign are a space, a quote and #, so # is taken. A
  // reply that ends before the third one, or has a line end or a byte above 0x7F there, gives no
  // separator.
  const Case cases[] = {
      {SeparatorListing("        = '/"), '/'},
      {SeparatorListing("xyz=ab-"), '-'},  // the two characters in between are not examined
      {SeparatorListing("        = '"), std::nullopt},  // cut short: the line end stands there
      {SeparatorListing("        no equals"), std::nullopt},
      {"AT/S\r\r\nOK\r\n", std::nullopt},
      {"", std::nullopt},
      {"\r\n(1)CSD SUBADDRESS= '", std::nullopt},
      {SeparatorListing("        = '\x8B"), std::nullopt},  // noise, not a character
      {SeparatorListing("        = '\xFF"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SeparatorFromListing(c.reply), c.separator) << c.reply;
}

// The separator is not a condition for connecting: without a usable listing the global keeps its
// value.
TEST_F(HandshakeTest, UnreadableSeparatorKeepsTheOldOneAndStillConnects) {
  g_subaddressSeparator = '*';
  separatorReply = "AT/S\r\r\nERROR\r\n";
  EXPECT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(g_subaddressSeparator, '*');
}

}  // namespace
}  // namespace ta
