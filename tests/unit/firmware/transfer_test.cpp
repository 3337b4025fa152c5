// The firmware transfer step by step against a scripted adapter and a manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "firmware/firmware_transfer.h"
#include "serial/serial.h"
#include "tests/support/scripted_device.h"

namespace ta {
namespace {

using Step = FirmwareTransfer::Step;
using State = FirmwareTransfer::State;
using std::chrono::milliseconds;

constexpr char kEchoedCommand[] = "AT>D\r";

std::string Bytes(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string WordLowFirst(std::uint16_t word) {
  return {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
}

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PortOpen("COM1"));
    ASSERT_TRUE(PortSetSpeed(230400));
    AnswerDownloadCommandWith("\r\nCONNECT\r\n");
  }
  void TearDown() override { SetIdleHook({}); }

  // The adapter echoes the command, then gives `answer`. Image bytes that happen
  // to be carriage returns get no answer.
  void AnswerDownloadCommandWith(std::string answer) {
    device_->SetResponder([answer](const std::string& line) -> std::string {
      return line.ends_with(kEchoedCommand) ? kEchoedCommand + answer : "";
    });
  }

  // One timer period later, one tick.
  Step TickAfterPeriod(FirmwareTransfer& transfer) {
    clock_->Advance(milliseconds(100));
    return transfer.Tick();
  }

  // Ticks until the sum is the next thing to send; returns the steps taken.
  std::vector<Step> TickUntilClosing(FirmwareTransfer& transfer) {
    std::vector<Step> steps;
    while (transfer.state() != State::kClosing && steps.size() < 1000) {
      steps.push_back(TickAfterPeriod(transfer));
    }
    return steps;
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<test::ScriptedDevice> device_ = std::make_shared<test::ScriptedDevice>(clock_);
  ScopedSerialBackend backend_{device_, clock_};
};

TEST_F(TransferTest, AcceptedTransferPutsTheWholeFrameOnTheLine) {
  FirmwareTransfer transfer;
  const std::vector<Step> steps = TickUntilClosing(transfer);
  ASSERT_EQ(steps.size(), 1u + 294u);
  EXPECT_EQ(steps.front(), Step::kStarted);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::kChunkSent), 294);
  EXPECT_EQ(transfer.Progress(), 29392u);

  device_->QueueInput("\r\nOK\r\n");
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kAccepted);
  EXPECT_EQ(transfer.state(), State::kFinished);

  const std::string image = Bytes(FirmwareImage());
  EXPECT_EQ(device_->Written(), std::string("AT>D\r") + "\xD0\x72" + image +
                                    WordLowFirst(FirmwareSum(FirmwareImage())));

  // One write per step: command, length, 293 chunks of 100, one of 92, the sum;
  // never more than one chunk in a timer period.
  const auto& writes = device_->Writes();
  ASSERT_EQ(writes.size(), 2u + 294u + 1u);
  for (std::size_t i = 2; i < 2 + 293; ++i) ASSERT_EQ(writes[i].bytes.size(), 100u) << i;
  EXPECT_EQ(writes[2 + 293].bytes.size(), 92u);
  for (std::size_t i = 3; i < 2 + 294; ++i) {
    ASSERT_GE(writes[i].atMs - writes[i - 1].atMs, 100) << i;
  }
}

TEST_F(TransferTest, LastChunkMovesToClosingInTheSameTick) {
  FirmwareTransfer transfer;
  ASSERT_EQ(TickAfterPeriod(transfer), Step::kStarted);
  for (int chunk = 1; chunk < 294; ++chunk) {
    ASSERT_EQ(TickAfterPeriod(transfer), Step::kChunkSent) << chunk;
    ASSERT_EQ(transfer.state(), State::kSending) << chunk;
  }
  ASSERT_EQ(TickAfterPeriod(transfer), Step::kChunkSent);
  EXPECT_EQ(device_->Writes().back().bytes.size(), 92u);
  EXPECT_EQ(transfer.state(), State::kClosing);
}

TEST_F(TransferTest, DownloadCommandAnswers) {
  struct Case {
    const char* answer;
    bool connects;
    bool waitsOutTheLimit;  // no whole line comes
  };
  const Case cases[] = {
      {"\r\nCONNECT\r\n", true, false},
      {"\r\nCONNECT 230400\r\n", true, false},
      {"\r\nERROR\r\n", false, false},
      {"\r\nNO CARRIER\r\n\r\nCONNECT\r\n", false, false},  // the first line decides
      {"", false, true},                                    // silence
      {"\r\nCONNE", false, true},                           // a line that never ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    device_->ClearWrites();
    AnswerDownloadCommandWith(c.answer);
    FirmwareTransfer transfer;
    const std::int64_t before = clock_->NowMs();
    const Step first = TickAfterPeriod(transfer);
    EXPECT_EQ(first, c.connects ? Step::kStarted : Step::kNotUpdatable);
    // The tick's own period, then the wait for the answer's first line.
    const std::int64_t waited = clock_->NowMs() - before - 100;
    if (c.waitsOutTheLimit) {
      EXPECT_GT(waited, 3000);
    } else {
      EXPECT_LT(waited, 1000) << "told by the first line, long before the limit";
    }
    if (c.connects) {
      EXPECT_EQ(device_->Written(), "AT>D\r\xD0\x72");
      continue;
    }
    EXPECT_EQ(transfer.state(), State::kFinished);
    // Nothing more goes out, whatever number of ticks follow.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickAfterPeriod(transfer), Step::kEnd);
    EXPECT_EQ(device_->Written(), "AT>D\r");
    EXPECT_EQ(transfer.Progress(), 0u);
    // Drop whatever the last answer left unread.
    SetSerialBackend(device_, clock_);
    ASSERT_TRUE(PortOpen("COM1"));
  }
}

TEST_F(TransferTest, Verdicts) {
  struct Case {
    const char* reply;
    Step outcome;
  };
  const Case cases[] = {
      {"\r\nOK\r\n", Step::kAccepted},
      {"\r\nNG\r\n", Step::kRejected},
      {"\r\nERROR\r\n\r\nOK\r\n", Step::kRejected},  // an OK after another line is too late
      {"", Step::kRejected},                         // silence for the whole limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    FirmwareTransfer transfer;
    TickUntilClosing(transfer);
    device_->ClearWrites();
    if (*c.reply) device_->QueueInput(c.reply, clock_->NowMs() + 2000);
    const std::int64_t before = clock_->NowMs();
    EXPECT_EQ(TickAfterPeriod(transfer), c.outcome);
    EXPECT_EQ(transfer.state(), State::kFinished);
    if (std::string(c.reply).empty()) {
      EXPECT_GT(clock_->NowMs() - before, 10000);
    }
    // Ticks while the message is up only ask for the window to close.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickAfterPeriod(transfer), Step::kEnd);
    EXPECT_EQ(device_->Written(), WordLowFirst(FirmwareSum(FirmwareImage())));
    SetSerialBackend(device_, clock_);
    ASSERT_TRUE(PortOpen("COM1"));
  }
}

TEST_F(TransferTest, TickWithOutputStillQueuedSendsNothing) {
  FirmwareTransfer transfer;
  // The length word is still in the driver when its write time-out has passed.
  device_->SetDrainTimeMs(3000);
  ASSERT_EQ(TickAfterPeriod(transfer), Step::kStarted);
  device_->SetDrainTimeMs(0);
  const std::size_t writes = device_->Writes().size();
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kNothing);
  EXPECT_EQ(device_->Writes().size(), writes);
  EXPECT_EQ(transfer.Progress(), 0u);

  clock_->Advance(milliseconds(3000));
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kChunkSent);
  EXPECT_EQ(transfer.Progress(), 100u);
}

TEST_F(TransferTest, ChunkThatOutlastsItsWriteTimeOutEndsInFailure) {
  struct Case {
    const char* what;
    std::function<void(test::ScriptedDevice&)> stall;
  };
  const Case cases[] = {
      {"flow control held for good", [](auto& d) { d.SetDrainTimeMs(24L * 3600 * 1000); }},
      // A pseudo-terminal whose other end stopped reading: its queue always counts 0.
      {"peer stops reading mid-chunk", [](auto& d) { d.SetWriteRoom(40); }},
      {"peer stops reading between chunks", [](auto& d) { d.SetWriteRoom(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetSerialBackend(device_, clock_);
    ASSERT_TRUE(PortOpen("COM1"));
    device_->SetDrainTimeMs(0);
    device_->SetWriteRoom(SIZE_MAX);
    FirmwareTransfer transfer;
    ASSERT_EQ(TickAfterPeriod(transfer), Step::kStarted);
    ASSERT_EQ(TickAfterPeriod(transfer), Step::kChunkSent);
    c.stall(*device_);
    clock_->Advance(milliseconds(100));
    const std::int64_t stalledAt = clock_->NowMs();
    EXPECT_EQ(transfer.Tick(), Step::kRejected);
    // The chunk's whole write time-out, 100 ms a byte and the constant, and no more.
    EXPECT_EQ(clock_->NowMs() - stalledAt, 10'500);
    EXPECT_EQ(transfer.state(), State::kFinished);
    EXPECT_EQ(transfer.Progress(), 100u);
    const std::size_t written = device_->Written().size();
    EXPECT_EQ(TickAfterPeriod(transfer), Step::kEnd);
    EXPECT_EQ(device_->Written().size(), written);
  }
}

TEST_F(TransferTest, QueueThatNeverEmptiesEndsInFailureAfterTenSeconds) {
  FirmwareTransfer transfer;
  device_->SetDrainTimeMs(24L * 3600 * 1000);  // the length word never leaves
  ASSERT_EQ(TickAfterPeriod(transfer), Step::kStarted);
  std::vector<Step> steps;
  while (transfer.state() == State::kSending && steps.size() < 1000) {
    steps.push_back(TickAfterPeriod(transfer));
  }
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(FirmwareTransfer::kStalledTickLimit));
  EXPECT_EQ(steps.back(), Step::kRejected);
  EXPECT_EQ(transfer.Progress(), 0u);
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kEnd);
}

TEST_F(TransferTest, TicksDuringAWaitingStepSendNothing) {
  FirmwareTransfer transfer;
  // A window that keeps painting while the link waits also delivers timer ticks.
  std::vector<Step> nested;
  SetIdleHook([&] { nested.push_back(transfer.Tick()); }, milliseconds(20));

  // The adapter takes a second to answer the download command.
  device_->SetResponder([this](const std::string& line) -> std::string {
    if (line.ends_with(kEchoedCommand))
      device_->QueueInput("\r\nCONNECT\r\n", clock_->NowMs() + 1000);
    return "";
  });
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kStarted);
  TickUntilClosing(transfer);
  device_->QueueInput("\r\nOK\r\n", clock_->NowMs() + 1500);
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kAccepted);

  ASSERT_GT(nested.size(), 10u);
  EXPECT_EQ(std::count(nested.begin(), nested.end(), Step::kNothing),
            static_cast<long>(nested.size()));
  EXPECT_EQ(device_->Written().size(), 5u + 2u + 29392u + 2u);
}

TEST_F(TransferTest, AdapterPulledMidwayEndsInFailureAtOnce) {
  FirmwareTransfer transfer;
  for (int i = 0; i < 10; ++i) TickAfterPeriod(transfer);
  ASSERT_EQ(transfer.Progress(), 900u);
  device_->HangUp();  // every write now fails as with EIO
  clock_->Advance(milliseconds(100));
  const std::int64_t before = clock_->NowMs();
  EXPECT_EQ(transfer.Tick(), Step::kRejected);
  EXPECT_EQ(clock_->NowMs(), before);
  EXPECT_EQ(transfer.state(), State::kFinished);
  EXPECT_EQ(transfer.Progress(), 900u);
  EXPECT_EQ(TickAfterPeriod(transfer), Step::kEnd);
}

TEST(FirmwareSum, CoversTheBodyOnly) {
  std::vector<std::uint8_t> image(kFirmwareImageLength, 0x00);
  EXPECT_EQ(FirmwareSum(image), 0x0000);

  // The header is sent but never summed.
  std::fill_n(image.begin(), kFirmwareHeaderSize, 0xA5);
  EXPECT_EQ(FirmwareSum(image), 0x0000);

  // 29136 bytes of 0xFF: 7429680, which wraps to 0x5E30.
  std::fill(image.begin() + kFirmwareHeaderSize, image.end(), 0xFF);
  EXPECT_EQ(FirmwareSum(image), 0x5E30);
  image[kFirmwareHeaderSize] = 0xFE;
  EXPECT_EQ(FirmwareSum(image), 0x5E2F);
}

TEST_F(TransferTest, ChangedHeaderLeavesTheSumOnTheLineUnchanged) {
  std::vector<std::uint8_t> image(FirmwareImage().begin(), FirmwareImage().end());
  for (std::size_t i = 0; i < kFirmwareHeaderSize; i += 7) image[i] ^= 0x5A;
  FirmwareTransfer transfer(image);
  TickUntilClosing(transfer);
  device_->ClearWrites();
  TickAfterPeriod(transfer);
  EXPECT_EQ(device_->Written(), WordLowFirst(FirmwareSum(FirmwareImage())));
}

}  // namespace
}  // namespace ta
