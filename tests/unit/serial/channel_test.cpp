/*
 * Runs the serial channel's waits, line reader, writes and port opening against a scripted device
 * on a manual clock, so a wait can be checked to the millisecond without real time passing. A test
 * queues input or sets a stall, calls a channel function, then compares the returned text, the
 * reported end and the time that went by. The backend, idle hook, port resolver and abandoned
 * state belong to the channel and not to a test object, so tests that change them put them back.
 * Where a case needs a fresh device, it is installed as the backend and the port opened again
 * before any input is queued.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "serial/serial.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

using test::ScriptedDevice;

// Gives each test an open port on its own device and clock. Tests may replace the device member,
// but the channel only uses the new one after SetSerialBackend.
class ChannelTest : public testing::Test {
 protected:
  // The backend member is already constructed when this runs, so the port opens on the scripted
  // device. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(PortOpen("COM1"));
    ASSERT_TRUE(PortSetSpeed(230400));
  }
  // Hooks set by the tests capture their local variables by reference, and those are gone by now,
  // so the hook must not stay installed. Resuming the link keeps an abandoned state from reaching
  // the next test.
  void TearDown() override {
    SetIdleHook({});
    ResumeLink();
  }
  // Starts a wait at `msIntoSecond` past a whole second.
  void StartAt(std::int64_t msIntoSecond) {
    // Goes to the next whole second first, so the clock moves forward even if it already stands on
    // one: from 5300, an argument of 200 gives 6200.
    clock->AdvanceTo((clock->NowMs() / 1000 + 1) * 1000 + msIntoSecond);
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>(clock);
  // Declared last because it is built from the other two; members are initialised in order of
  // declaration.
  ScopedSerialBackend backend{device, clock};
};

TEST_F(ChannelTest, ReadUntilTimeLimitIsWholeSeconds) {
  struct Case {
    std::uint32_t limit;
    std::int64_t startMs;  // into the second
    std::int64_t expectedMs;
  };
  // The wait ends when the seconds reading has moved on by more than the limit. From 900 ms into a
  // second with limit 3, the fourth change comes after 100 + 3000 = 3100 ms. 65537 counts as 1, so
  // from 500 ms the second change comes after 1500 ms.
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
  // The text is split in the middle of OK and of its line end. "rest" is returned too, because it
  // arrives in the same piece as the final line feed.
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\nrest");
  EXPECT_EQ(clock->NowMs() % 1000, 800);  // returned as soon as the text was complete
}

TEST_F(ChannelTest, ReadUntilFindsAcrossReadsAsInTheWholeText) {
  // Each read adds one piece; the wait ends exactly when the whole text holds
  // the expected text outside any two-byte character.
  struct Case {
    std::vector<std::string> pieces;
    bool found;
  };
  // 0x82 is the lead byte of a two-byte character and takes the byte after it as its trail byte,
  // even when that is an O and comes in a later read. A search that looked at each piece alone, or
  // compared plain bytes, would get some of these cases wrong.
  const Case cases[] = {
      {{"AT\r\r\nO", "K", "\r", "\n"}, true},
      {{"xx\x82", "OK\r\n"}, false},  // the O is the trail byte of a character
      {{"xx\x82", "\x40OK\r\n"}, true},
      {{"\x82\x82", "\x82\x82OK\r\n"}, true},       // two characters, then OK
      {{"\x82", "\x82", "\x82", "OK\r\n"}, false},  // characters 82 82 and 82 4F: the O is taken
      {{"\x82\xA0", "\x82", "\xA0OK\r", "\n"}, true},
      {{"\xF2", "\r\nOK\r\n"}, true},  // a lead byte without a trail byte stands alone
  };
  for (const Case& c : cases) {
    std::string all;
    for (const auto& piece : c.pieces) all += piece;
    SCOPED_TRACE(testing::PrintToString(all));
    device = std::make_shared<ScriptedDevice>(clock);
    SetSerialBackend(device, clock);
    ASSERT_TRUE(PortOpen("COM1"));
    StartAt(0);
    device->QueueInputPieces(c.pieces, 10);
    // The collected text is the same whether or not the match succeeded, so only LastWaitEnd tells
    // the two outcomes apart.
    EXPECT_EQ(ReadUntil("OK\r\n", 1), all);
    EXPECT_EQ(LastWaitEnd(), c.found ? WaitEnd::kFound : WaitEnd::kTimeLimit);
  }
}

TEST_F(ChannelTest, ReadUntilLeavesLaterBytesQueued) {
  device->QueueInput("\r\nOK\r\n");
  device->QueueInput("late", clock->NowMs() + 10);
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "\r\nOK\r\n");
  // The four bytes of "late" must still be with the device: a finished wait does not read ahead,
  // and the next call can find them.
  EXPECT_EQ(device->PendingInput(), 4u);
  EXPECT_EQ(ReadUntil("late", 3), "late");
}

TEST_F(ChannelTest, ZeroByteEndsWhatOneReadContributes) {
  // The length 5 keeps the zero byte in the string. The read contributes "ab"; "cd" is dropped and
  // does not turn up in front of the later "ef".
  device->QueueInput(std::string("ab\0cd", 5));
  device->QueueInput("ef", clock->NowMs() + 10);
  EXPECT_EQ(ReadUntil("f", 1), "abef");
}

TEST_F(ChannelTest, ErrorReplyIsHandedBackAfterTheLimit) {
  StartAt(200);
  const std::int64_t start = clock->NowMs();
  device->QueueInput("AT\r\r\nERROR\r\n");
  // ERROR does not cut the wait short. Starting 200 ms into a second with limit 3, it runs to the
  // fourth change of the seconds, 3800 ms later.
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nERROR\r\n");
  EXPECT_GT(clock->NowMs() - start, 3000);
  EXPECT_LE(clock->NowMs() - start, 4000);
}

TEST_F(ChannelTest, VanishedDeviceEndsTheWaitWithWhatCame) {
  device->QueueInput("AT\r");
  device->QueueInput("x", clock->NowMs() + 500);
  const std::int64_t start = clock->NowMs();
  // The hang-up comes before the first read, so even the "AT\r" already queued is not returned,
  // and neither wait uses any time.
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
  // The CONNECT line was handed out by the call before, so this one has nothing to return and runs
  // into its limit.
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
  // An empty write must not even show up as a write of zero bytes.
  EXPECT_TRUE(device->Writes().empty());
  PortWrite("AT\r");
  EXPECT_EQ(device->Written(), "AT\r");
}

TEST_F(ChannelTest, PortWriteWaitsForTheOutputQueue) {
  device->SetDrainTimeMs(40);
  const std::int64_t start = clock->NowMs();
  const std::uint8_t bytes[] = {0xD0, 0x72};
  PortWriteBytes(bytes, 2);
  // The call returns when the queue has drained, well inside the write time-out for two bytes, 500
  // + 2 * 100 = 700 ms.
  EXPECT_EQ(clock->NowMs() - start, 40);
  EXPECT_TRUE(PortOutputEmpty());
  EXPECT_EQ(device->Written(), "\xD0\x72");
}

TEST_F(ChannelTest, LastWriteEndTellsHowTheWriteEnded) {
  struct Case {
    const char* what;
    std::function<void(ScriptedDevice&)> line;
    WriteEnd end;
    std::int64_t tookMs;  // for 3 bytes: the write time-out is 500 ms plus 100 ms a byte
  };
  // Three bytes allow 500 + 3 * 100 = 800 ms, so drain times of 799 and 801 ms lie on either side
  // of the limit. A device that takes only one byte uses up the same 800 ms, while one that is
  // gone fails without waiting.
  const Case cases[] = {
      {"drains in 40 ms", [](auto& d) { d.SetDrainTimeMs(40); }, WriteEnd::kDrained, 40},
      {"drains in 799 ms", [](auto& d) { d.SetDrainTimeMs(799); }, WriteEnd::kDrained, 799},
      {"drains too slowly", [](auto& d) { d.SetDrainTimeMs(801); }, WriteEnd::kTimeLimit, 800},
      {"takes one byte, then no more", [](auto& d) { d.SetWriteRoom(1); }, WriteEnd::kTimeLimit,
       800},
      {"gone", [](auto& d) { d.HangUp(); }, WriteEnd::kDeviceGone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<ScriptedDevice>(clock);
    SetSerialBackend(device, clock);
    ASSERT_TRUE(PortOpen("COM1"));
    c.line(*device);
    const std::int64_t start = clock->NowMs();
    PortWrite("AT\r");
    EXPECT_EQ(LastWriteEnd(), c.end);
    EXPECT_EQ(clock->NowMs() - start, c.tookMs);
    // The empty write replaces the previous result, even on a device that has hung up.
    PortWrite("");
    EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained) << "nothing to write, nothing waited for";
  }
}

// A program asked to end abandons the link from its signal handler: the wait
// under way ends at once, and so does every later one, writing nothing more.
TEST_F(ChannelTest, AbandonedLinkEndsEveryWaitAtOnceAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void()> wait;
    std::int64_t limitMs;  // how long it would have lasted
  };
  // The lambdas capture this, not the device, so they act on the device installed for their own
  // case. The limits follow from the calls: a wait of 3 lasts up to 4 s, and five bytes get 500 +
  // 5 * 100 = 1000 ms.
  const Case cases[] = {
      {"a reply that never comes", [] { ReadUntil("OK\r\n", 3); }, 4000},
      {"a line that never comes", [] { WaitLine(10); }, 11000},
      {"a write waiting for room", [this] { device->SetWriteRoom(1), PortWrite("AT$N\r"); }, 1000},
      {"a write waiting for the queue to empty",
       [this] { device->SetDrainTimeMs(5000), PortWrite("AT\r"); }, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<ScriptedDevice>(clock);
    SetSerialBackend(device, clock);
    ASSERT_TRUE(PortOpen("COM1"));
    // The case before left the link abandoned, and this wait has to begin on a working one.
    ResumeLink();
    StartAt(0);
    const std::int64_t abandonAt = clock->NowMs() + 300;
    // The hook stands in for the signal handler: it runs inside the wait and abandons the link at
    // its first call 300 ms or more after the start.
    SetIdleHook([&] {
      if (clock->NowMs() >= abandonAt) AbandonLink();
    });
    c.wait();
    SetIdleHook({});
    EXPECT_TRUE(LinkAbandoned());
    EXPECT_GE(clock->NowMs(), abandonAt);
    EXPECT_LE(clock->NowMs(), abandonAt + 20)
        << "ended within one idle period, not after " << c.limitMs << " ms";
    // Taken after the interrupted wait, since a stalled write may already have put bytes on the
    // line.
    const std::size_t writes = device->Writes().size();

    // Every later wait returns at once as a time limit, and nothing reaches the line.
    const std::int64_t after = clock->NowMs();
    // With the stall lifted and a reply queued, the waits and writes below could succeed at once;
    // only the abandoned link can make them end empty-handed.
    device->SetWriteRoom(SIZE_MAX);
    device->SetDrainTimeMs(0);
    device->QueueInput("AT\r\r\nOK\r\n");
    EXPECT_EQ(ReadUntil("OK\r\n", 3), "");
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kTimeLimit);
    EXPECT_EQ(WaitLine(3), "");
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kTimeLimit);
    PortWrite("ATZ1\r");
    EXPECT_EQ(LastWriteEnd(), WriteEnd::kTimeLimit);
    const std::uint8_t word[] = {0xD0, 0x72};
    PortWriteBytes(word, 2);
    EXPECT_EQ(LastWriteEnd(), WriteEnd::kTimeLimit);
    EXPECT_EQ(clock->NowMs(), after);
    EXPECT_EQ(device->Writes().size(), writes);
  }
  // Taken back, the link waits and writes as before.
  ResumeLink();
  PortWrite("AT\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained);
  // This is the reply queued in the last case. The abandoned waits left it unread, so resuming the
  // link loses no input.
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\n");
}

TEST_F(ChannelTest, ReadLineFraming) {
  struct Case {
    std::string read;
    std::string line;
    std::string lineOnceCrLfArrives;  // what stayed buffered shows in the next call
  };
  // A line is what stands between two CR LF pairs, so the echoed command before the first pair is
  // dropped. With two framed lines in one read, the first is returned and the second stays
  // buffered.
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
    // In the second case a complete CONNECT is already buffered here, yet a call that reads
    // nothing new hands out nothing.
    EXPECT_EQ(ReadLine(), "") << "no new bytes, no line";
    device->QueueInput("\r\n");
    EXPECT_EQ(ReadLine(), c.lineOnceCrLfArrives) << c.read;
  }
}

TEST_F(ChannelTest, ReadLineFromPiecesAcrossCalls) {
  // Each call reads one piece; the framed line is handed out by the call that completes it.
  const std::vector<std::string> pieces = {"AT>D\r", "\r", "\nCONN", "ECT 2", "30400\r", "\n\r\nO"};
  const std::vector<std::string> lines = {"", "", "", "", "", "CONNECT 230400"};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    device->QueueInput(pieces[i]);
    EXPECT_EQ(ReadLine(), lines[i]) << "after " << testing::PrintToString(pieces[i]);
  }
  // The previous call kept "\r\nO" after the line it returned; these bytes complete it to a framed
  // OK.
  device->QueueInput("K\r\n");
  EXPECT_EQ(ReadLine(), "OK");
}

TEST_F(ChannelTest, WaitLineTakesALineInTheLastSecond) {
  StartAt(0);
  // From a whole second, limit 3 lasts 4000 ms, so a line at 3900 ms is still in time and the one
  // at 4100 ms below is not.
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
  // Starting on a whole second makes the wait exactly 1000 ms, which the exact count of 1000 / 20
  // = 50 calls depends on.
  StartAt(0);
  ReadUntil("OK\r\n", 0);
  EXPECT_EQ(calls, 50);  // every 20 ms of the one second waited
}

TEST_F(ChannelTest, IdleHookKeepsItsPeriodInEveryWait) {
  struct Case {
    const char* what;
    std::function<void()> wait;
    std::int64_t atLeastMs;
  };
  // Each case waits in a different way, and none may starve the hook. The 300 single bytes put the
  // closing piece at 300 * 7 = 2100 ms, with input arriving more often than the hook is due.
  const Case cases[] = {
      {"a reply that never comes", [] { ReadUntil("OK\r\n", 1); }, 1000},
      {"a reply in pieces, 7 ms apart",
       [this] {
         std::vector<std::string> pieces(300, "x");
         pieces.push_back("OK\r\n");
         device->QueueInputPieces(pieces, 7);
         ReadUntil("OK\r\n", 3);
       },
       2100},
      {"a line that comes late",
       [this] {
         device->QueueInput("\r\nOK\r\n", clock->NowMs() + 1500);
         WaitLine(3);
       },
       1500},
      {"a write waiting for room", [this] { device->SetWriteRoom(0), PortWrite("AT\r"); }, 800},
      {"a write waiting for the queue to empty",
       [this] { device->SetDrainTimeMs(700), PortWrite("AT\r"); }, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<ScriptedDevice>(clock);
    SetSerialBackend(device, clock);
    ASSERT_TRUE(PortOpen("COM1"));
    std::vector<std::int64_t> calls;
    SetIdleHook([&] { calls.push_back(clock->NowMs()); }, std::chrono::milliseconds(20));
    const std::int64_t start = clock->NowMs();
    c.wait();
    const std::int64_t end = clock->NowMs();
    ASSERT_GE(end - start, c.atLeastMs);
    // Adding the start and end of the wait also checks the gap before the first call and after the
    // last; a hook that never ran would leave one gap as long as the whole wait.
    calls.insert(calls.begin(), start);
    calls.push_back(end);
    for (std::size_t i = 1; i < calls.size(); ++i) {
      ASSERT_LE(calls[i] - calls[i - 1], 20) << "between " << calls[i - 1] - start << " and "
                                             << calls[i] - start << " ms into the wait";
    }
  }
}

TEST(PortNames, ResolverDecidesWhatPortOpenOpens) {
  auto clock = std::make_shared<ManualClock>();
  auto device = std::make_shared<ScriptedDevice>(clock);
  const ScopedSerialBackend backend(device, clock);
  // An empty path means the name has no port: PortOpen then fails with ENOENT, and the list of
  // opened paths shows that the device was not asked.
  SetPortResolver([](const std::string& name) { return name == "COM2" ? "/dev/ttyUSB0" : ""; });
  EXPECT_FALSE(PortOpen("COM1"));
  EXPECT_EQ(PortLastError().code, ENOENT);
  EXPECT_TRUE(PortOpen("COM2"));
  EXPECT_EQ(PortLastError().code, 0);
  EXPECT_EQ(device->OpenedPaths(), std::vector<std::string>{"/dev/ttyUSB0"});
  // Left in place, this resolver would go on refusing COM1, the name the other tests open.
  SetPortResolver({});
}

// A guard inside a guard gives the channel back the outer device, not the
// system's, and the outer one gives back what came before it.
TEST(ScopedSerialBackend, ANestedGuardRestoresTheOuterDevice) {
  auto clock = std::make_shared<ManualClock>();
  auto before = std::make_shared<ScriptedDevice>(clock);
  auto outer = std::make_shared<ScriptedDevice>(clock);
  auto inner = std::make_shared<ScriptedDevice>(clock);
  // Stands for whatever backend was in use before the outer guard, so that its return can be
  // observed.
  const ScopedSerialBackend beforeGuard(before, clock);
  {
    const ScopedSerialBackend outerGuard(outer, clock);
    {
      const ScopedSerialBackend innerGuard(inner, clock);
      ASSERT_TRUE(PortOpen("COM1"));
    }
    EXPECT_FALSE(inner->IsOpen()) << "leaving a guard closes the port of its device";
    // No backend is set here by hand, so COM2 can reach the outer device only if the inner guard
    // restored it.
    ASSERT_TRUE(PortOpen("COM2"));
  }
  EXPECT_FALSE(outer->IsOpen());
  ASSERT_TRUE(PortOpen("COM3"));
  PortClose();
  // Each level opened a different name, so a port opened on the wrong device would show up in
  // these lists.
  EXPECT_EQ(inner->OpenedPaths(), std::vector<std::string>{DefaultPortPath("COM1")});
  EXPECT_EQ(outer->OpenedPaths(), std::vector<std::string>{DefaultPortPath("COM2")});
  EXPECT_EQ(before->OpenedPaths(), std::vector<std::string>{DefaultPortPath("COM3")});
}

}  // namespace
}  // namespace ta
