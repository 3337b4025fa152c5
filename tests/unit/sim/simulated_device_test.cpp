// The in-process adapter behind the real channel: handshake, listings, speed
// gating, latency and the transport faults, all on a manual clock.
#include "sim/simulated_serial_device.h"

#include <gtest/gtest.h>

#include "serial/serial.h"

namespace ta::sim {
namespace {

// Runs the program's serial functions against a simulated adapter that stands in as the serial
// backend for the length of a test. A test first sets the adapter's model, its latency or a fault,
// then connects and sends commands through the channel, and at the end reads what the device
// recorded and how far the clock moved. Device and channel share one manual clock, so a wait moves
// that clock instead of taking real time, and durations can be checked to the millisecond.
class SimulatedDeviceTest : public ::testing::Test {
 protected:
  // The handshake writes this global, so a separator learned in one test would otherwise reach the
  // next.
  void SetUp() override { g_subaddressSeparator = '/'; }

  // Returns the whole answer with the echo in front, or an empty string when the device is gone.
  std::string Ask(const std::string& line) {
    PortWrite(line);
    return AwaitAcknowledgement();
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<SimulatedSerialDevice> device_ = std::make_shared<SimulatedSerialDevice>(clock_);
  // Declared last because it is built from the two members above; it also goes first, while both
  // still exist.
  ScopedSerialBackend backend_{device_, clock_};
};

TEST_F(SimulatedDeviceTest, HandshakeAtTheFirstSpeedLearnsTheSeparator) {
  device_->Model().separator = ';';
  const std::int64_t start = clock_->NowMs();
  EXPECT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(g_subaddressSeparator, ';');
  EXPECT_EQ(device_->Lines(), (std::vector<std::string>{"ATE1Q0V1I4\r", "AT/S\r"}));
  EXPECT_EQ(device_->Speed(), 230400);
  EXPECT_EQ(clock_->NowMs(), start);  // replies were there at once
}

TEST_F(SimulatedDeviceTest, AdapterAt57600IsFoundAfterTwoSpeedsTimeOut) {
  device_->Model().speed = 57600;
  const std::int64_t start = clock_->NowMs();
  EXPECT_EQ(ConnectDevice("COM2"), kConnected);
  EXPECT_EQ(device_->ConfiguredSpeeds(), (std::vector<std::int32_t>{230400, 115200, 57600}));
  EXPECT_EQ(device_->Speed(), 57600);
  // The adapter drops what arrives at another speed, so 230400 and 115200 each cost a full wait
  // before 57600 is tried.
  EXPECT_GT(clock_->NowMs() - start, 2000);
  // What was written at the wrong speeds reached the wire but not the adapter.
  EXPECT_EQ(device_->Lines().size(), 2u);
  EXPECT_EQ(device_->Written(), "ATE1Q0V1I4\rATE1Q0V1I4\rATE1Q0V1I4\rAT/S\r");
}

TEST_F(SimulatedDeviceTest, AnySpeedAnswersAtWhateverTheProgramSets) {
  device_->Model().speed = kAnySpeed;
  // Opened without the handshake, so that a single speed can be tried on its own.
  ASSERT_TRUE(PortOpen("COM1"));
  EXPECT_TRUE(TryLineSpeed(9600));
}

TEST_F(SimulatedDeviceTest, PresetValuesReadBackThroughTheListings) {
  // A reference to the live model: it presets values here and shows at the end what AT$M6 changed.
  AdapterModel& m = device_->Model();
  m.dataPort.noTrafficMinutes = 7;
  m.dataPort.dataTransferHours = 3;
  m.multilinkSettings.linkDelDetectSeconds = 50;
  m.erMode = 1;
  m.phoneBook[4] = {"0612345678", "99"};
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  const std::string data = Ask("AT$N\r");
  EXPECT_EQ(ListingNumber(ListingValue(data, "NOTHING TRANSFER TIME"), "MIN"), 7);
  EXPECT_EQ(ListingNumber(ListingValue(data, "DATA TRANSFER TIME"), "H"), 3);
  EXPECT_EQ(ListingNumber(ListingValue(Ask("AT$M\r"), ")LINK DEL DETECT TIME"), "SEC"), 50);
  // ListingValue gives the text from the key onwards, key included; ListingNumber then picks the
  // figure that belongs to a unit.
  EXPECT_EQ(ListingValue(Ask("AT\\S0\r"), "ER MODE"), "ER MODE                  = ON HOLD");
  EXPECT_EQ(ListingValue(Ask("AT&H\r"), "4="), "4=0612345678/99");
  // And what the program sets lands in the model.
  Ask("AT$M6=70\r");
  EXPECT_EQ(m.multilinkSettings.linkAddThreshold, 70);
  EXPECT_EQ(device_->Lines().back(), "AT$M6=70\r");
}

TEST_F(SimulatedDeviceTest, LatencyDelaysRepliesOnTheManualClock) {
  device_->SetReplyLatency(std::chrono::milliseconds(1500));
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  const std::int64_t start = clock_->NowMs();
  EXPECT_NE(Ask("ATI3\r").find("1.10"), std::string::npos);
  EXPECT_EQ(clock_->NowMs() - start, 1500);
  EXPECT_EQ(device_->Writes().back().bytes, "ATI3\r");
  // The write is stamped when it is made. The latency delays the reply alone.
  EXPECT_EQ(device_->Writes().back().atMs, start);
}

TEST_F(SimulatedDeviceTest, PacedBytesTakeTheirLineTimeBothWays) {
  device_->Model().speed = 9600;
  device_->SetPaced(true);
  ASSERT_TRUE(PortOpen("COM1"));
  ASSERT_TRUE(PortSetSpeed(9600));
  const std::string line = "AT$N\r";
  ASSERT_EQ(device_->Write(line.data(), line.size()), 5);
  EXPECT_EQ(device_->OutputQueued(), 5);
  EXPECT_FALSE(PortOutputEmpty());
  const std::int64_t start = clock_->NowMs();
  EXPECT_EQ(device_->WaitDrained(std::chrono::milliseconds(100)), WaitResult::kReady);
  // At ten bits a byte, 5 bytes take 5.2 ms at 9600, and the clock stops at the next whole
  // millisecond.
  EXPECT_EQ(clock_->NowMs() - start, 6);  // 5 bytes of 1.04 ms
  const std::string reply = AwaitAcknowledgement();
  ASSERT_NE(reply.find("\r\nOK\r\n"), std::string::npos);
  // The whole reply crossed the line after the command did.
  EXPECT_GE(clock_->NowMs() - start, static_cast<std::int64_t>((reply.size() * 10'000) / 9600));
}

TEST_F(SimulatedDeviceTest, DripSendsOneByteAMillisecond) {
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  ASSERT_TRUE(device_->AddFault("drip"));
  // The line is idle before the question, so the first reply byte is due at once. The 19 bytes of
  // the reply then take 18 ms.
  clock_->Advance(std::chrono::milliseconds(10));
  const std::int64_t start = clock_->NowMs();
  const std::string reply = Ask("ATI3\r");
  EXPECT_EQ(reply, "ATI3\r\r\n1.10\r\n\r\nOK\r\n");
  EXPECT_EQ(clock_->NowMs() - start, static_cast<std::int64_t>(reply.size()) - 1);
}

TEST_F(SimulatedDeviceTest, HangupAfterTheNthLineLeavesTheDeviceGone) {
  // The handshake uses up two of the three lines, ATE1Q0V1I4 and AT/S, so ATI3 is the one that
  // triggers the hangup.
  ASSERT_TRUE(device_->AddFault("hangup-after=3"));
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_NE(Ask("ATI3\r").find("OK\r\n"), std::string::npos);  // the third line is answered
  EXPECT_TRUE(device_->IsGone());
  EXPECT_EQ(device_->InputQueued(), -1);
  EXPECT_EQ(Ask("ATI3\r"), "");
  EXPECT_EQ(device_->Lines().size(), 3u);
  PortClose();
  EXPECT_FALSE(PortOpen("COM1"));
}

TEST_F(SimulatedDeviceTest, HangupInDownloadCutsTheFrame) {
  ASSERT_TRUE(device_->AddFault("hangup-in-download=300"));
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  PortWrite("AT>D\r");
  ASSERT_EQ(WaitLine(3), "CONNECT");
  const std::string frame(1000, '\x11');
  // The count of 300 starts after CONNECT and includes the length word. That word reads 0x1111, or
  // 4369, so the frame is far from complete when the line goes.
  PortWriteBytes(reinterpret_cast<const std::uint8_t*>(frame.data()), 299);
  EXPECT_FALSE(device_->IsGone());
  PortWriteBytes(reinterpret_cast<const std::uint8_t*>(frame.data()), 1);
  EXPECT_TRUE(device_->IsGone());
  const std::int64_t start = clock_->NowMs();
  EXPECT_EQ(WaitLine(10), "");
  EXPECT_EQ(clock_->NowMs(), start);  // over at once, not after the limit
}

TEST_F(SimulatedDeviceTest, ContentFaultsFailTheHandshake) {
  for (const char* fault : {"silent", "error", "no-ident", "garbage", "zero-bytes"}) {
    auto device = std::make_shared<SimulatedSerialDevice>(clock_);
    ASSERT_TRUE(device->AddFault(fault));
    // Each fault gets a fresh device, so faults don't add up. It replaces the fixture's device but
    // keeps the same clock.
    SetSerialBackend(device, clock_);
    EXPECT_EQ(ConnectDevice("COM1"), kNoAdapter) << fault;
    EXPECT_FALSE(device->IsOpen()) << fault;
  }
}

TEST_F(SimulatedDeviceTest, DownloadThroughTheChannel) {
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  PortWrite("AT>D\r");
  EXPECT_EQ(WaitLine(3), "CONNECT");
  std::string frame = {'\x04', '\x01'};  // 260 bytes: header and four body bytes
  frame.append(256, '\0');
  frame += "\x01\x02\x03\x04";
  // Built from single characters because a literal would end at the zero byte. The sum is 1 + 2 +
  // 3 + 4 = 10, sent low byte first.
  frame += std::string{'\x0A', '\x00'};
  PortWriteBytes(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size());
  EXPECT_EQ(WaitLine(10), "OK");
}

TEST_F(SimulatedDeviceTest, ClosingThePortDropsAnUnfinishedLineOrDownload) {
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  PortWrite("AT>D\r");
  ASSERT_EQ(WaitLine(3), "CONNECT");
  const std::string part(1000, '\x11');
  PortWriteBytes(reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
  PortClose();
  // The frame announced 4369 bytes and got fewer, so without the reset on closing the next
  // handshake would be swallowed as image data.
  EXPECT_FALSE(device_->Interpreter().InDownload());
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  // If this fragment outlived the close, it would join the next ATE1Q0V1I4 into one wrong line and
  // the handshake would fail.
  PortWrite("AT$");
  PortClose();
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_EQ(device_->Lines().back(), "AT/S\r");
}

TEST_F(SimulatedDeviceTest, ClosingDropsUnreadReplies) {
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  PortWrite("ATI3\r");
  PortClose();
  ASSERT_TRUE(PortOpen("COM1"));
  ASSERT_TRUE(PortSetSpeed(230400));
  // Without latency the answer to ATI3 was already queued when the port closed. Reopening sends no
  // command, so anything found here would be left over.
  EXPECT_EQ(device_->InputQueued(), 0);
  EXPECT_EQ(device_->CloseCount(), 1);
}

}  // namespace
}  // namespace ta::sim
