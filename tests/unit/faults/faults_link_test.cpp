// The link against a misbehaving adapter, in-process on a manual clock: the
// handshake under every fault, a hang-up in the middle of a wait, and the
// download frame refused, rejected or cut off. No wait may outlast its limit
// by more than one second, and a vanished adapter ends a wait at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "serial/serial.h"
#include "sim/simulated_serial_device.h"
#include "tests/support/download_frame.h"
#include "tests/support/faults_waits.h"

namespace ta::test {
namespace {

using sim::SimulatedSerialDevice;

class LinkFaults : public ::testing::Test {
 protected:
  void SetUp() override { Use(std::make_shared<SimulatedSerialDevice>(clock_)); }
  void TearDown() override {
    SetIdleHook({});
    g_subaddressSeparator = '/';
    backend_.reset();
  }

  void Use(std::shared_ptr<SimulatedSerialDevice> device) {
    device_ = std::move(device);
    g_subaddressSeparator = '/';
    backend_.emplace(device_, clock_);
  }

  // Milliseconds of the manual clock that `step` takes.
  template <typename Step>
  std::int64_t Timed(Step step) {
    const std::int64_t start = clock_->NowMs();
    step();
    return clock_->NowMs() - start;
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<SimulatedSerialDevice> device_;
  std::optional<ScopedSerialBackend> backend_;
};

TEST_F(LinkFaults, HandshakeUnderEveryFaultKeepsEachWaitWithinItsLimit) {
  struct Case {
    const char* fault;
    int result;
    bool waitsRunOut;  // no "OK\r\n" comes, so every wait lasts its whole limit
  };
  const Case cases[] = {
      {"silent", kNoAdapter, true},          {"error", kNoAdapter, true},
      {"no-ident", kNoAdapter, false},       {"garbage", kNoAdapter, true},
      {"zero-bytes", kNoAdapter, true},      {"drip", kConnected, false},
      {"hangup-after=1", kConnected, false},  // identified, then gone before "AT/S"
      {"hangup-after=2", kConnected, false},
  };
  LongestWait longest("ConnectDevice under faults");
  for (const Case& c : cases) {
    Use(std::make_shared<SimulatedSerialDevice>(clock_));
    ASSERT_TRUE(device_->AddFault(c.fault));
    const std::int64_t took = Timed([&] { EXPECT_EQ(ConnectDevice("COM1"), c.result) << c.fault; });
    EXPECT_EQ(device_->IsOpen(), c.result == kConnected) << c.fault;
    const std::vector<LineWait> waits = LineWaits(device_->Writes(), clock_->NowMs());
    ASSERT_FALSE(waits.empty()) << c.fault;
    for (const LineWait& wait : waits) {
      longest.Note(wait, c.fault);
      if (c.waitsRunOut) {
        EXPECT_GT(wait.ms, wait.limitSeconds * 1000) << c.fault;
      }
    }
    // Six speeds of at most two seconds each.
    EXPECT_LE(took, 6 * 2000) << c.fault;
    if (c.result == kNoAdapter) {
      EXPECT_EQ(waits.size(), 6u) << c.fault;
    }
  }
}

TEST_F(LinkFaults, HangUpDuringAWaitEndsItAtOnce) {
  LongestWait longest("waits cut by a hang-up");
  for (const bool waitForLine : {false, true}) {
    Use(std::make_shared<SimulatedSerialDevice>(clock_));
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    ASSERT_TRUE(device_->AddFault("silent"));
    const std::int64_t pullAt = clock_->NowMs() + 1500;
    SetIdleHook([&] {
      if (clock_->NowMs() >= pullAt) device_->HangUp();
    });
    PortWrite("ATI3\r");
    std::string got = "x";
    const std::int64_t took =
        Timed([&] { got = waitForLine ? WaitLine(10) : ReadUntil("OK\r\n", 3); });
    SetIdleHook({});
    EXPECT_EQ(got, "");
    // Over within one idle slice of the hang-up, long before the limit.
    EXPECT_LE(took, 1500 + 20) << (waitForLine ? "WaitLine" : "ReadUntil");
    longest.Note(took, waitForLine ? 10 : 3);

    // The pulled adapter does not come back: the port closes and cannot be opened again.
    PortClose();
    EXPECT_FALSE(device_->IsOpen());
    EXPECT_EQ(ConnectDevice("COM1"), kPortUnavailable);
  }
}

TEST_F(LinkFaults, HangUpAfterAnErrorReplyEndsTheWaitWithWhatArrived) {
  ASSERT_TRUE(device_->AddFault("hangup-after=3"));
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  ASSERT_TRUE(device_->AddFault("error"));
  std::string reply;
  const std::int64_t took = Timed([&] {
    PortWrite("AT#C\r");
    reply = AwaitAcknowledgement();
  });
  EXPECT_EQ(reply, "AT#C\r\r\nERROR\r\n");
  EXPECT_EQ(took, 0);
  // Everything after it ends at once too.
  EXPECT_EQ(Timed([&] {
              PortWrite("ATI3\r");
              EXPECT_EQ(AwaitAcknowledgement(), "");
              EXPECT_EQ(WaitLine(10), "");
            }),
            0);
}

TEST_F(LinkFaults, DownloadRefusedRejectedSilentOrCutOff) {
  LongestWait longest("download under faults");
  struct Case {
    const char* fault;
    std::string connectLine;  // WaitLine(3) after "AT>D\r"
    std::string verdictLine;  // WaitLine(10) after the frame, when it was sent
  };
  // The adapter pulled once in download mode, or 1000 bytes into the image.
  const Case cases[] = {
      {"", "CONNECT", "OK"},
      {"no-connect", "ERROR", ""},
      {"bad-verdict", "CONNECT", "ERROR"},
      {"silent", "", ""},
      {"hangup-after=3", "CONNECT", ""},
      {"hangup-in-download=1000", "CONNECT", ""},
  };
  for (const Case& c : cases) {
    Use(std::make_shared<SimulatedSerialDevice>(clock_));
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    if (*c.fault) {
      ASSERT_TRUE(device_->AddFault(c.fault));
    }
    PortWrite("AT>D\r");
    std::string line;
    std::int64_t took = Timed([&] { line = WaitLine(3); });
    EXPECT_EQ(line, c.connectLine) << c.fault;
    longest.Note(took, 3, c.fault);
    if (line != "CONNECT") continue;
    took = Timed([&] {
      SendInChunks(DownloadFrame(29392));
      line = WaitLine(10);
    });
    EXPECT_EQ(line, c.verdictLine) << c.fault;
    longest.Note(took, 10, c.fault);
    if (device_->IsGone()) {
      EXPECT_EQ(took, 0) << "a pulled adapter must not hold the transfer";
    }
    PortClose();
    EXPECT_FALSE(device_->IsOpen());
  }
}

}  // namespace
}  // namespace ta::test
