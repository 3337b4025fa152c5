// The device over a browser page's port (Web Serial), through the channel, on
// a manual clock: the speed set by reopening, a write's end taken as the
// page's write settled plus the line time, a peer that stops reading ending
// the write and the firmware transfer within the write time-out, a port lost
// mid-run read as the device gone, and the bounds on opening.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "firmware/firmware_transfer.h"
#include "serial/channel.h"
#include "serial/page_port_device.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using State = PagePort::State;

// A page's port whose promises settle at the times the test sets, on the
// manual clock that its waits advance.
class StandInPagePort final : public PagePort {
 public:
  struct Shared {
    std::vector<std::int32_t> opens;  // the speed of each open
    int closes = 0;
    std::string written;
    std::int64_t openSettleMs = 5;                           // -1: never
    std::int64_t writeSettleMs = 0;                          // -1: never (the peer stopped reading)
    std::optional<PortError> openFailure;                    // the next opens fail with it
    std::int64_t choosingMs = 0;                             // the user takes this long to choose
    std::deque<std::pair<std::int64_t, std::string>> input;  // bytes and when they come
    std::optional<std::int64_t> goneAtMs;
  };

  StandInPagePort(std::shared_ptr<ManualClock> clock, std::shared_ptr<Shared> shared)
      : clock_(std::move(clock)), s_(std::move(shared)) {}

  void StartOpen(std::int32_t bitsPerSecond) override {
    s_->opens.push_back(bitsPerSecond);
    state_ = s_->choosingMs > 0 ? State::kChoosing : State::kOpening;
    chosenAt_ = clock_->NowMs() + s_->choosingMs;
    openAt_ = s_->openSettleMs < 0 ? -1 : chosenAt_ + s_->openSettleMs;
  }
  void StartClose() override {
    ++s_->closes;
    state_ = State::kClosing;
    closeAt_ = clock_->NowMs() + 2;
    writeAt_.reset();
  }
  State CurrentState() override {
    Settle();
    return state_;
  }
  PortError Failure() override { return failure_; }
  void StartWrite(const char* data, std::size_t size) override {
    ASSERT_FALSE(WriteInFlight());
    s_->written.append(data, size);
    writeAt_ = s_->writeSettleMs < 0 ? -1 : clock_->NowMs() + s_->writeSettleMs;
  }
  bool WriteInFlight() override {
    Settle();
    return writeAt_.has_value();
  }
  std::size_t InputWaiting() override {
    Settle();
    return received_.size();
  }
  std::size_t TakeInput(char* buffer, std::size_t size) override {
    Settle();
    const std::size_t n = std::min(size, received_.size());
    std::memcpy(buffer, received_.data(), n);
    received_.erase(0, n);
    return n;
  }
  void WaitForNews(milliseconds timeout) override {
    ++waits_;
    std::int64_t until = clock_->NowMs() + timeout.count();
    for (const std::int64_t at : {NextAt()}) {
      if (at >= 0 && at < until) until = at;
    }
    clock_->AdvanceTo(until);
    Settle();
  }
  int Waits() const { return waits_; }

 private:
  // The earliest time something settles, -1 for none.
  std::int64_t NextAt() const {
    std::int64_t next = -1;
    auto consider = [&next](std::int64_t at) {
      if (at >= 0 && (next < 0 || at < next)) next = at;
    };
    if (state_ == State::kChoosing) consider(chosenAt_);
    if (state_ == State::kOpening) consider(openAt_);
    if (state_ == State::kClosing) consider(closeAt_);
    if (writeAt_) consider(*writeAt_);
    if (state_ == State::kOpen && !s_->input.empty()) consider(s_->input.front().first);
    if (state_ == State::kOpen && s_->goneAtMs) consider(*s_->goneAtMs);
    return next;
  }
  void Settle() {
    const std::int64_t now = clock_->NowMs();
    if (state_ == State::kChoosing && now >= chosenAt_) state_ = State::kOpening;
    if (state_ == State::kOpening && openAt_ >= 0 && now >= openAt_) {
      if (s_->openFailure) {
        failure_ = *s_->openFailure;
        state_ = State::kClosed;
      } else {
        state_ = State::kOpen;
      }
    }
    if (state_ == State::kClosing && now >= closeAt_) state_ = State::kClosed;
    if (writeAt_ && *writeAt_ >= 0 && now >= *writeAt_) writeAt_.reset();
    while (state_ == State::kOpen && !s_->input.empty() && s_->input.front().first <= now) {
      received_ += s_->input.front().second;
      s_->input.pop_front();
    }
    if (state_ == State::kOpen && s_->goneAtMs && now >= *s_->goneAtMs) {
      state_ = State::kGone;
      failure_ = {ENODEV, "The device has been lost."};
    }
  }

  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<Shared> s_;
  State state_ = State::kClosed;
  std::int64_t chosenAt_ = 0;
  std::int64_t openAt_ = 0;
  std::int64_t closeAt_ = 0;
  std::optional<std::int64_t> writeAt_;
  std::string received_;
  PortError failure_;
  int waits_ = 0;
};

class PagePortDeviceTest : public testing::Test {
 protected:
  void TearDown() override { ResumeLink(); }
  std::int64_t Now() const { return clock_->NowMs(); }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<StandInPagePort::Shared> port_ = std::make_shared<StandInPagePort::Shared>();
  std::shared_ptr<PagePortDevice> device_ =
      std::make_shared<PagePortDevice>(std::make_unique<StandInPagePort>(clock_, port_), clock_);
  ScopedSerialBackend backend_{device_, clock_};
};

TEST_F(PagePortDeviceTest, TheSpeedIsSetByOpeningThePortAgainAtIt) {
  ASSERT_TRUE(PortOpen("COM1"));
  EXPECT_EQ(port_->opens, (std::vector<std::int32_t>{9600}));
  ASSERT_TRUE(PortSetSpeed(230400));
  ASSERT_TRUE(PortSetSpeed(230400));  // the speed it has: not opened again
  ASSERT_TRUE(PortSetSpeed(115200));
  EXPECT_EQ(port_->opens, (std::vector<std::int32_t>{9600, 230400, 115200}));
  EXPECT_EQ(port_->closes, 2);
  EXPECT_FALSE(PortSetSpeed(0));
  PortClose();
  EXPECT_EQ(port_->closes, 3);
  EXPECT_FALSE(PortSetSpeed(9600)) << "a closed port takes no speed";
  // The next open keeps the speed last set, as a port keeps its settings.
  ASSERT_TRUE(PortOpen("COM1"));
  EXPECT_EQ(port_->opens.back(), 115200);
}

TEST_F(PagePortDeviceTest, AWriteEndsOnceThePageTookItAndTheLineHadTimeForIt) {
  struct Case {
    std::int32_t speed;
    std::int64_t settleMs;  // until the browser took the bytes into its buffer
    std::size_t bytes;
    std::int64_t expectedMs;
  };
  const Case cases[] = {
      {9600, 0, 11, 12},        // 110 bits at 9600: 11.5 ms, counted whole
      {230400, 0, 100, 5},      // a firmware chunk: 4.3 ms
      {9600, 50, 100, 105},     // taken at 50 ms: the line needs 104.2 ms from the write
      {230400, 300, 100, 300},  // settled later than the line needed: done when settled
  };
  ASSERT_TRUE(PortOpen("COM1"));
  for (const Case& c : cases) {
    ASSERT_TRUE(PortSetSpeed(c.speed));
    port_->writeSettleMs = c.settleMs;
    const std::string text(c.bytes, 'x');
    const std::int64_t start = Now();
    PortWrite(text);
    EXPECT_EQ(Now() - start, c.expectedMs) << c.speed << " " << c.settleMs << " " << c.bytes;
    EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained);
    EXPECT_TRUE(PortOutputEmpty());
  }
}

TEST_F(PagePortDeviceTest, WhileTheLineNeedsTimeTheOutputIsNotEmpty) {
  ASSERT_TRUE(PortOpen("COM1"));
  port_->writeSettleMs = 50;
  const std::string chunk(100, 'x');
  // Write() alone, as a transfer's tick sees the queue between its writes.
  ASSERT_EQ(device_->Write(chunk.data(), chunk.size()), 100);
  EXPECT_EQ(device_->Write(chunk.data(), chunk.size()), 0) << "one write in flight at a time";
  EXPECT_EQ(device_->OutputQueued(), 100) << "not yet taken by the browser";
  clock_->Advance(milliseconds(60));
  EXPECT_EQ(device_->OutputQueued(), 43) << "taken; 45 ms of the line's 105 ms left";
  clock_->Advance(milliseconds(45));
  EXPECT_EQ(device_->OutputQueued(), 0);
  EXPECT_EQ(device_->WaitDrained(milliseconds(0)), WaitResult::kReady);
}

TEST_F(PagePortDeviceTest, APeerThatStopsReadingEndsTheTransferWithinTheWriteTimeOut) {
  ASSERT_TRUE(PortOpen("COM1"));
  ASSERT_TRUE(PortSetSpeed(230400));
  // The download command's answer, then the length word and a first chunk go out.
  port_->input.push_back({Now() + 20, "AT>D\r\r\nCONNECT\r\n"});
  FirmwareTransfer transfer;
  ASSERT_EQ(transfer.Tick(), FirmwareTransfer::Step::kStarted);
  clock_->Advance(milliseconds(100));
  ASSERT_EQ(transfer.Tick(), FirmwareTransfer::Step::kChunkSent);
  // Flow control holds for good: the page's write never settles.
  port_->writeSettleMs = -1;
  clock_->Advance(milliseconds(100));
  const std::int64_t stalledAt = Now();
  EXPECT_EQ(transfer.Tick(), FirmwareTransfer::Step::kRejected);
  EXPECT_EQ(Now() - stalledAt, 10'500) << "the chunk's write time-out, and no more";
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kTimeLimit);
  EXPECT_FALSE(PortOutputEmpty());
  // Closing drops the write in flight at once.
  const std::int64_t closing = Now();
  PortClose();
  EXPECT_LT(Now() - closing, 100);
}

TEST_F(PagePortDeviceTest, APortLostMidRunReadsAsTheDeviceGone) {
  ASSERT_TRUE(PortOpen("COM1"));
  port_->input.push_back({Now() + 100, "AT#C\r\r\nCHAR"});
  port_->goneAtMs = Now() + 200;
  PortWrite("AT#C\r");
  // What came before the loss is kept; the wait ends at the loss, not at its limit.
  EXPECT_EQ(AwaitAcknowledgement(), "AT#C\r\r\nCHAR");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  EXPECT_LT(Now() - *port_->goneAtMs, 100);
  PortWrite("AT\\C\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDeviceGone);
  EXPECT_EQ(WaitLine(3), "");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  EXPECT_FALSE(PortSetSpeed(115200));
  EXPECT_TRUE(PortOutputEmpty()) << "a vanished port holds nothing back";
}

TEST_F(PagePortDeviceTest, OpeningReportsThePagesFailureAndIsBoundedUnlessTheUserChooses) {
  port_->openFailure = PortError{EBUSY, "Failed to open serial port."};
  EXPECT_FALSE(PortOpen("COM1"));
  EXPECT_EQ(PortLastError().code, EBUSY);
  EXPECT_EQ(PortLastError().message, "Failed to open serial port.");
  EXPECT_FALSE(PortOpen("")) << "no port name, no open";
  EXPECT_EQ(port_->opens.size(), 1u);

  port_->openFailure.reset();
  port_->openSettleMs = -1;  // an open that never settles
  std::int64_t start = Now();
  EXPECT_FALSE(PortOpen("COM1"));
  EXPECT_EQ(Now() - start, PagePortDevice::kOpenLimit.count());
  EXPECT_EQ(PortLastError().code, ETIMEDOUT);
  EXPECT_EQ(port_->closes, 1) << "given up, so that a late success does not hold the port";

  // The browser's chooser has no limit: the user may take a minute.
  port_->openSettleMs = 5;
  port_->choosingMs = 60'000;
  start = Now();
  EXPECT_TRUE(PortOpen("COM1"));
  EXPECT_EQ(Now() - start, 60'005 + 2) << "after the earlier close settled";
}

}  // namespace
}  // namespace ta
