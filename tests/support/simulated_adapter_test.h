// The fixture of the windows' tests: the in-process simulated adapter behind
// the link, with a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "serial/channel.h"
#include "serial/clock.h"
#include "sim/simulated_serial_device.h"

namespace ta::test {

// The simulated adapter as the link's backend; COM1 (and whatever the test
// makes openable) leads to it.
class SimulatedAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the handshake on COM1 and forgets the lines it sent.
  void Connect();
  // The lines the adapter heard since the last Forget().
  std::vector<std::string> Lines() const;
  void Forget();

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<sim::SimulatedSerialDevice> device_;
  std::optional<ScopedSerialBackend> backend_;
};

}  // namespace ta::test
