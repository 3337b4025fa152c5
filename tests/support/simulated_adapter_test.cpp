/*
 * Gives each test a new simulated device behind the serial link. TearDown clears the idle hook and
 * closes the port while the backend is still in place.
 */
#include "tests/support/simulated_adapter_test.h"

#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta::test {

void SimulatedAdapterTest::SetUp() {
  device_ = std::make_shared<sim::SimulatedSerialDevice>(clock_);
  backend_.emplace(device_, clock_);
  ResumeLink();  // an earlier test may have ended its program from outside
}

void SimulatedAdapterTest::TearDown() {
  SetIdleHook({});
  PortClose();
  backend_.reset();
}

void SimulatedAdapterTest::Connect() {
  // A failed assertion returns from Connect only; the calling test goes on unless it checks for
  // the failure.
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  Forget();
}

std::vector<std::string> SimulatedAdapterTest::Lines() const {
  return device_->Lines();
}

void SimulatedAdapterTest::Forget() {
  device_->ClearRecords();
}

}  // namespace ta::test
