/*
 * Runs the serial port functions and PosixSerialDevice against a real pseudo-terminal whose master
 * end the test plays as the peer. The fixture opens the slave end at 230400 bit/s through the
 * shared Port functions, so its tests can write, read and hang up at once. The PtyOpen and
 * PtyRealtime tests open ports themselves, because they check failed opens, what a close restores,
 * descriptor flags and how long a wait lasts.
 */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "serial/posix_serial_device.h"
#include "serial/serial.h"
#include "tests/support/pty_pair.h"

namespace ta {
namespace {

using Steady = std::chrono::steady_clock;

class PtyChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    UseSystemSerialBackend();
    ASSERT_TRUE(PortOpen(pty.SlavePath()));
    ASSERT_TRUE(PortSetSpeed(230400));
  }
  // GoogleTest calls this even after a failed assertion in SetUp, when the port may not be open.
  void TearDown() override { PortClose(); }

  test::PtyPair pty;
};

TEST_F(PtyChannelTest, BytesCrossTheLineUntranslated) {
  PortWrite("AT\\C\r");
  EXPECT_EQ(pty.Receive(1000), "AT\\C\r");
  // Holds flow control and line-end bytes; with ONLCR still on, the final 0x0A would arrive as two
  // bytes.
  const std::uint8_t frame[] = {0xD0, 0x72, 0x03, 0x11, 0x13, 0x0D, 0x0A};
  PortWriteBytes(frame, sizeof frame);
  EXPECT_EQ(pty.Receive(1000), std::string(reinterpret_cast<const char*>(frame), sizeof frame));

  pty.Send("AT\r\r\nCHARGE = \\120\r\n\r\nOK\r\n");
  EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nCHARGE = \\120\r\n\r\nOK\r\n");
  EXPECT_TRUE(PortOutputEmpty());
}

TEST_F(PtyChannelTest, SpeedIsVisibleToThePeer) {
  for (std::int32_t speed : {57600, 9600}) {
    ASSERT_TRUE(PortSetSpeed(speed));
    termios t{};
    // On Linux the master reads the same settings as the slave, so this is what the peer sees.
    ASSERT_EQ(tcgetattr(pty.master(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed == 57600 ? B57600 : B9600);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
  }
  EXPECT_FALSE(PortSetSpeed(12345));
}

TEST_F(PtyChannelTest, PortIsHeldExclusively) {
  PosixSerialDevice other;
  EXPECT_FALSE(other.Open(pty.SlavePath()));
  EXPECT_EQ(other.LastError().code, EBUSY);

  PortClose();
  EXPECT_TRUE(other.Open(pty.SlavePath()));  // released on close
  other.Close();
  EXPECT_TRUE(PortOpen(pty.SlavePath()));
}

TEST_F(PtyChannelTest, PeerHangingUpEndsTheWait) {
  pty.Send("AT\r");
  std::thread peer([this] {
    // The delay gives ReadUntil time to take the first bytes and be waiting when the line drops.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pty.HangUp();
  });
  const std::string got = ReadUntil("OK\r\n", 3);
  peer.join();
  EXPECT_EQ(got, "AT\r");
  // Told apart from a peer that merely says nothing: no limit ran out.
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  EXPECT_EQ(WaitLine(3), "");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  PortWrite("AT\r");  // returns instead of hanging
  // A loop that spins until the output is empty, as SendInChunks does, ends only if a lost device
  // counts as empty.
  EXPECT_TRUE(PortOutputEmpty());
}

TEST(PtyOpen, FailuresKeepTheReason) {
  UseSystemSerialBackend();
  EXPECT_FALSE(PortOpen("/dev/does-not-exist"));
  EXPECT_EQ(PortLastError().code, ENOENT);
  EXPECT_FALSE(PortOpen("/dev/null"));  // not a terminal
  EXPECT_EQ(PortLastError().code, ENOTTY);
  EXPECT_FALSE(PortOpen("COMX"));
  EXPECT_EQ(PortLastError().code, ENOENT);
}

// A port opened by mistake (another program's terminal) is left as it was found.
TEST(PtyOpen, CloseRestoresTheSettingsFoundAtOpen) {
  test::PtyPair pty;
  // Settings belong to the terminal, not to a descriptor, so this one sees what the port sets and
  // restores.
  const int observer = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(observer, 0);
  termios found{};
  ASSERT_EQ(tcgetattr(observer, &found), 0);
  // Cooked, echoing, 9600 bit/s, no hardware flow control, as a login terminal is.
  found.c_lflag |= ICANON | ECHO | ISIG;
  found.c_iflag |= ICRNL;
  found.c_oflag |= OPOST | ONLCR;
  found.c_cflag &= ~CRTSCTS;
  found.c_cc[VMIN] = 1;
  ASSERT_EQ(cfsetspeed(&found, B9600), 0);
  ASSERT_EQ(tcsetattr(observer, TCSANOW, &found), 0);
  // Read back because tcsetattr succeeds even if it applied only part of the request.
  ASSERT_EQ(tcgetattr(observer, &found), 0);

  auto expectAsFound = [&](const char* when) {
    termios now{};
    ASSERT_EQ(tcgetattr(observer, &now), 0);
    EXPECT_EQ(now.c_iflag, found.c_iflag) << when;
    EXPECT_EQ(now.c_oflag, found.c_oflag) << when;
    EXPECT_EQ(now.c_cflag, found.c_cflag) << when;
    EXPECT_EQ(now.c_lflag, found.c_lflag) << when;
    EXPECT_EQ(cfgetospeed(&now), cfgetospeed(&found)) << when;
    EXPECT_EQ(cfgetispeed(&now), cfgetispeed(&found)) << when;
    EXPECT_EQ(std::memcmp(now.c_cc, found.c_cc, sizeof now.c_cc), 0) << when;
  };

  UseSystemSerialBackend();
  // Both speeds differ from the 9600 found, and the second round catches a restore that works only
  // once.
  for (std::int32_t speed : {230400, 57600}) {
    ASSERT_TRUE(PortOpen(pty.SlavePath()));
    ASSERT_TRUE(PortSetSpeed(speed));
    termios raw{};
    ASSERT_EQ(tcgetattr(observer, &raw), 0);
    // Without this, a port that changed nothing at open would pass.
    ASSERT_EQ(raw.c_lflag & ICANON, 0u);
    PortClose();
    expectAsFound(speed == 230400 ? "after the first close" : "after the second close");
  }
  ::close(observer);
}

TEST(PtyOpen, DescriptorIsNotInherited) {
  test::PtyPair pty;
  PosixSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  // The only descriptor above the keeper's that refers to the slave is ours; check its flags.
  bool found = false;
  for (int fd = 3; fd < 256; ++fd) {
    char link[256] = {};
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
    // Non-blocking mode is what tells the device's descriptor from the keeper's.
    if (n > 0 && pty.SlavePath() == link && (fcntl(fd, F_GETFL) & O_NONBLOCK)) {
      EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
      found = true;
    }
  }
  // Fails the test if no descriptor matched, as the flag check would then never have run.
  EXPECT_TRUE(found);
}

TEST(PtyRealtime, SilentPeerWaitLastsMoreThanTheLimitAndAtMostOneSecondMore) {
  test::PtyPair pty;
  UseSystemSerialBackend();
  ASSERT_TRUE(PortOpen(pty.SlavePath()));
  ASSERT_TRUE(PortSetSpeed(230400));
  const auto start = Steady::now();
  EXPECT_EQ(ReadUntil("OK\r\n", 1), "");
  const auto waited = Steady::now() - start;
  PortClose();
  // A limit of 1 must end between 980 and 2100 ms, slack of 20 and 100 ms included.
  EXPECT_GT(waited, std::chrono::milliseconds(1000 - 20));  // the first second may be partial
  EXPECT_LE(waited, std::chrono::milliseconds(2000 + 100));
}

}  // namespace
}  // namespace ta
