// The simulated adapter kept to real time: replies come when their bytes have
// crossed the line and a silent wait lasts its time-out, on the real clock.
#include <gtest/gtest.h>

#include <memory>

#include "serial/channel.h"
#include "serial/handshake.h"
#include "sim/real_time_device.h"
#include "sim/simulated_serial_device.h"

namespace ta::sim {
namespace {

class RealTimeDeviceTest : public testing::Test {
 protected:
  // The real clock, moved only by the device's sleeps (and by the test).
  std::shared_ptr<ManualClock> real_ = std::make_shared<ManualClock>(5'000);
  std::shared_ptr<ManualClock> simulated_ = std::make_shared<ManualClock>();
  std::shared_ptr<SimulatedSerialDevice> adapter_ =
      std::make_shared<SimulatedSerialDevice>(simulated_);
  int sleeps_ = 0;
  std::shared_ptr<RealTimeDevice> device_ = std::make_shared<RealTimeDevice>(
      adapter_, simulated_, real_, [this](std::chrono::milliseconds duration) {
        ++sleeps_;
        real_->Advance(duration);
      });
};

TEST_F(RealTimeDeviceTest, AReplyIsReadableOnceItsBytesHaveCrossedTheLine) {
  adapter_->SetPaced(true);
  ASSERT_TRUE(device_->Open("COM1"));
  ASSERT_TRUE(device_->Configure(230400));
  const std::string command = "AT\r";
  ASSERT_EQ(device_->Write(command.data(), command.size()), 3);
  EXPECT_EQ(device_->InputQueued(), 0) << "nothing before the line time";
  const std::int64_t start = real_->NowMs();
  ASSERT_EQ(device_->WaitReadable(std::chrono::milliseconds(1000)), WaitResult::kReady);
  // "AT\r" out and its echo and answer back at 230400 bit/s: a millisecond or two.
  EXPECT_GT(real_->NowMs() - start, 0);
  EXPECT_LT(real_->NowMs() - start, 10);
  EXPECT_GT(device_->InputQueued(), 0);
}

TEST_F(RealTimeDeviceTest, ASilentWaitLastsItsTimeOutInRealTimeAndTimeThatPassedCounts) {
  ASSERT_TRUE(device_->Open("COM1"));
  const std::int64_t start = real_->NowMs();
  EXPECT_EQ(device_->WaitReadable(std::chrono::milliseconds(300)), WaitResult::kTimeout);
  EXPECT_EQ(real_->NowMs() - start, 300);
  // Real time that passed outside the device moves the adapter's clock too.
  const std::int64_t simulatedBefore = simulated_->NowMs();
  real_->Advance(std::chrono::milliseconds(700));
  device_->InputQueued();
  EXPECT_EQ(simulated_->NowMs() - simulatedBefore, 700);
}

TEST_F(RealTimeDeviceTest, TheHandshakeFindsTheAdapterAsOnTheSimulatedClock) {
  adapter_->SetPaced(true);
  const ScopedSerialBackend backend(device_, real_);
  EXPECT_EQ(ConnectDevice("COM1"), kConnected);
  EXPECT_GT(sleeps_, 0);
  EXPECT_EQ(real_->NowMs() - 5'000, simulated_->NowMs() - 1'000'000) << "the clocks kept together";
}

}  // namespace
}  // namespace ta::sim
