// The firmware transfer against a pseudo-terminal peer that answers the
// download command and then never reads again. Real seconds: label realtime.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <vector>

#include "firmware/firmware_transfer.h"
#include "serial/serial.h"
#include "tests/support/pty_pair.h"

namespace ta {
namespace {

using Steady = std::chrono::steady_clock;
using Step = FirmwareTransfer::Step;
using State = FirmwareTransfer::State;

TEST(TransferRealtime, PeerThatStopsReadingEndsInFailureWithinElevenSecondsOfTheStall) {
  test::PtyPair pty;
  ASSERT_TRUE(pty.ok());
  UseSystemSerialBackend();
  ASSERT_TRUE(PortOpen(pty.SlavePath()));
  ASSERT_TRUE(PortSetSpeed(230400));

  // The largest image the length word can announce, so that the kernel's
  // buffers (about 20 KB here) fill long before its end.
  const std::vector<std::uint8_t> image(65535, 0x5A);
  FirmwareTransfer transfer(image);
  pty.Send("AT>D\r\r\nCONNECT\r\n");  // the peer's last answer; it reads nothing from now on
  ASSERT_EQ(transfer.Tick(), Step::kStarted);

  // Ticks back to back rather than every 100 ms: the stall comes sooner, not later.
  Steady::time_point lastChunkAt = Steady::now();
  Step step = Step::kNothing;
  const auto giveUpAt = Steady::now() + std::chrono::seconds(20);
  while (transfer.state() == State::kSending && Steady::now() < giveUpAt) {
    step = transfer.Tick();
    if (step == Step::kChunkSent) lastChunkAt = Steady::now();
  }
  const auto sinceStall = Steady::now() - lastChunkAt;
  PortClose();
  std::cout << "[ stall    ] failure "
            << std::chrono::duration_cast<std::chrono::milliseconds>(sinceStall).count()
            << " ms after the last chunk the peer took (" << transfer.Progress() << " bytes)\n";

  ASSERT_LT(transfer.Progress(), image.size()) << "the kernel took the whole image";
  EXPECT_EQ(step, Step::kRejected);
  EXPECT_EQ(transfer.state(), State::kFinished);
  // The chunk gets its whole write time-out (10.5 s), and the transfer ends with it.
  EXPECT_GE(sinceStall, std::chrono::milliseconds(10'400));
  EXPECT_LT(sinceStall, std::chrono::seconds(11));
}

}  // namespace
}  // namespace ta
