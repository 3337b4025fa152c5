#include <gtest/gtest.h>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

using test::ScriptedDevice;

class ChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    SetSerialBackend(device, clock);
    ASSERT_TRUE(PortOpen("COM1"));
    ASSERT_TRUE(PortSetSpeed(230400));
  }
  void TearDown() override {
    SetIdleHook({});
    UseSystemSerialBackend();
  }
  // Starts a wait at `msIntoSecond` past a whole second.
  void StartAt(std::int64_t msIntoSecond) {
    clock->AdvanceTo((clock->NowMs() / 1000 + 1) * 1000 + msIntoSecond);
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>(clock);
};

TEST_F(ChannelTest, ReadUntilTimeLimitIsWholeSeconds) {
  struct Case {
    std::uint32_t limit;
    std::int64_t startMs;  // into the second
    std::int64_t expectedMs;
  };
  const Case cases[] = {
      {0, 0, 1000},                            // limit 0: until the seconds reading changes once
      {0, 999, 1},    {3, 0, 4000},            // more than 3 and at most 4 seconds
      {3, 900, 3100}, {65536 + 1, 500, 1500},  // taken modulo 65536
  };
  for (const auto& c : cases) {
    StartAt(c.startMs);
    const std::int64_t start = clock->NowMs();
    EXPECT_EQ(ReadUntil("OK\r\n", c.limit), "");
    EXPECT_EQ(clock->NowMs() - start, c.expectedMs) << "limit " << c.limit;
  }
}

TEST_F(ChannelTest, ReadUntilCollectsEverythingAcrossReads) {
  StartAt(0);
  device->QueueInputPieces({"AT\r\r\nO", "K\r", "\nrest"}, 400);
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\nrest");
  EXPECT_EQ(clock->NowMs() % 1000, 800);  // returned as soon as the text was complete
}

TEST_F(ChannelTest, ReadUntilLeavesLaterBytesQueued) {
  device->QueueInput("\r\nOK\r\n");
  device->QueueInput("late", clock->NowMs() + 10);
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "\r\nOK\r\n");
  EXPECT_EQ(device->PendingInput(), 4u);
  EXPECT_EQ(ReadUntil("late", 3), "late");
}

TEST_F(ChannelTest, ZeroByteEndsWhatOneReadContributes) {
  device->QueueInput(std::string("ab\0cd", 5));
  device->QueueInput("ef", clock->NowMs() + 10);
  EXPECT_EQ(ReadUntil("f", 1), "abef");
}

TEST_F(ChannelTest, ErrorReplyIsHandedBackAfterTheLimit) {
  StartAt(200);
  const std::int64_t start = clock->NowMs();
  device->QueueInput("AT\r\r\nERROR\r\n");
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nERROR\r\n");
  EXPECT_GT(clock->NowMs() - start, 3000);
  EXPECT_LE(clock->NowMs() - start, 4000);
}

TEST_F(ChannelTest, VanishedDeviceEndsTheWaitWithWhatCame) {
  device->QueueInput("AT\r");
  device->QueueInput("x", clock->NowMs() + 500);
  const std::int64_t start = clock->NowMs();
  device->HangUp();
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "");
  EXPECT_EQ(WaitLine(3), "");
  EXPECT_EQ(clock->NowMs(), start);
}

TEST_F(ChannelTest, LastWaitEndTellsHowTheWaitEnded) {
  device->QueueInput("AT\r\r\nOK\r\n");
  ReadUntil("OK\r\n", 3);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound);
  device->QueueInput("AT\r\r\nERROR\r\n");
  ReadUntil("OK\r\n", 3);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kTimeLimit);
  device->QueueInput("\r\nCONNECT\r\n");
  WaitLine(3);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound);
  WaitLine(0);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kTimeLimit);
  device->HangUp();
  ReadUntil("OK\r\n", 3);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  WaitLine(3);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
}

TEST_F(ChannelTest, PortWriteOfEmptyTextWritesNothing) {
  PortWrite("");
  EXPECT_TRUE(device->Writes().empty());
  PortWrite("AT\r");
  EXPECT_EQ(device->Written(), "AT\r");
}

TEST_F(ChannelTest, PortWriteWaitsForTheOutputQueue) {
  device->SetDrainTimeMs(40);
  const std::int64_t start = clock->NowMs();
  const std::uint8_t bytes[] = {0xD0, 0x72};
  PortWriteBytes(bytes, 2);
  EXPECT_EQ(clock->NowMs() - start, 40);
  EXPECT_TRUE(PortOutputEmpty());
  EXPECT_EQ(device->Written(), "\xD0\x72");
}

TEST_F(ChannelTest, ReadLineFraming) {
  struct Case {
    std::string read;
    std::string line;
    std::string lineOnceCrLfArrives;  // what stayed buffered shows in the next call
  };
  const Case cases[] = {
      {"AT>D\r\r\nCONNECT\r\n", "CONNECT", ""},
      {"\r\nOK\r\n\r\nCONNECT\r\n", "OK", "CONNECT"},
      {"\r\n\r\n", "", ""},
      {"\r\nCONN", "", "CONN"},
  };
  for (const auto& c : cases) {
    SetSerialBackend(device, clock);  // an empty line buffer
    ASSERT_TRUE(PortOpen("COM1"));
    device->QueueInput(c.read);
    EXPECT_EQ(ReadLine(), c.line) << c.read;
    EXPECT_EQ(ReadLine(), "") << "no new bytes, no line";
    device->QueueInput("\r\n");
    EXPECT_EQ(ReadLine(), c.lineOnceCrLfArrives) << c.read;
  }
}

TEST_F(ChannelTest, WaitLineTakesALineInTheLastSecond) {
  StartAt(0);
  device->QueueInput("\r\nCONNECT 230400\r\n", clock->NowMs() + 3900);
  EXPECT_EQ(WaitLine(3), "CONNECT 230400");

  StartAt(0);
  device->QueueInput("\r\nOK\r\n", clock->NowMs() + 4100);
  const std::int64_t start = clock->NowMs();
  EXPECT_EQ(WaitLine(3), "");
  EXPECT_EQ(clock->NowMs() - start, 4000);
}

TEST_F(ChannelTest, IdleHookRunsDuringWaits) {
  int calls = 0;
  SetIdleHook([&] { ++calls; }, std::chrono::milliseconds(20));
  StartAt(0);
  ReadUntil("OK\r\n", 0);
  EXPECT_EQ(calls, 50);  // every 20 ms of the one second waited
}

TEST(PortNames, DefaultResolver) {
  EXPECT_EQ(DefaultPortPath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(DefaultPortPath("COM9"), "/dev/ttyS8");
  EXPECT_EQ(DefaultPortPath("COM30"), "/dev/ttyS29");
  EXPECT_EQ(DefaultPortPath("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(DefaultPortPath("COMX"), "");
  EXPECT_EQ(DefaultPortPath("COM0"), "");
  EXPECT_EQ(DefaultPortPath("ttyS0"), "");
}

TEST(PortNames, ResolverDecidesWhatPortOpenOpens) {
  auto clock = std::make_shared<ManualClock>();
  auto device = std::make_shared<ScriptedDevice>(clock);
  SetSerialBackend(device, clock);
  SetPortResolver([](const std::string& name) { return name == "COM2" ? "/dev/ttyUSB0" : ""; });
  EXPECT_FALSE(PortOpen("COM1"));
  EXPECT_EQ(PortLastError().code, ENOENT);
  EXPECT_TRUE(PortOpen("COM2"));
  EXPECT_EQ(PortLastError().code, 0);
  EXPECT_EQ(device->OpenedPaths(), std::vector<std::string>{"/dev/ttyUSB0"});
  SetPortResolver({});
  UseSystemSerialBackend();
}

}  // namespace
}  // namespace ta
