// The Windows serial device on a real handle: run under wine, with COM ports
// that wine maps to tasim's pseudo-terminals (tests/windows/smoke_test.sh):
//   TA_TEST_PORT        tasim as the adapter
//   TA_TEST_HANGUP_PORT tasim that hangs up after its first reply
// What wine cannot show on a pty (exclusive open, modem lines, a hang-up ending
// a waiting read at once) is tested on Linux and in comm_port_device_test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "serial/serial.h"

namespace ta {
namespace {

using Steady = std::chrono::steady_clock;

std::string PortFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

class Win32PortTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(port.empty()) << "TA_TEST_PORT names no port";
    UseSystemSerialBackend();
    ASSERT_TRUE(PortOpen(port)) << PortLastError().message;
    ASSERT_TRUE(PortSetSpeed(230400));
  }
  void TearDown() override { PortClose(); }

  const std::string port = PortFromEnvironment("TA_TEST_PORT");
};

TEST_F(Win32PortTest, RepliesComeWholeThroughTheFirstByteWaits) {
  for (int i = 0; i < 20; ++i) {
    PortWrite("AT\r");
    EXPECT_EQ(LastWriteEnd(), WriteEnd::kDrained);
    EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\n") << "exchange " << i;
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound);
  }
  EXPECT_TRUE(PortOutputEmpty());
}

TEST_F(Win32PortTest, TheHandshakeFindsTheAdapter) {
  PortClose();
  EXPECT_EQ(ConnectDevice(port), kConnected);
  PortWrite("ATI3\r");
  EXPECT_NE(ReadUntil("OK\r\n", 3).find("OK\r\n"), std::string::npos);
}

TEST_F(Win32PortTest, AQuietLineKeepsTheWholeSecondRule) {
  const auto start = Steady::now();
  EXPECT_EQ(ReadUntil("OK\r\n", 1), "");
  const auto waited = Steady::now() - start;
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kTimeLimit);
  EXPECT_GT(waited, std::chrono::milliseconds(1000 - 20));  // the first second may be partial
  EXPECT_LE(waited, std::chrono::milliseconds(2000 + 200));
}

TEST_F(Win32PortTest, ThePortOpensAgainAfterItIsClosed) {
  for (int i = 0; i < 3; ++i) {
    PortClose();
    ASSERT_TRUE(PortOpen(port)) << PortLastError().message;
    ASSERT_TRUE(PortSetSpeed(230400));
    PortWrite("AT\r");
    EXPECT_EQ(ReadUntil("OK\r\n", 3), "AT\r\r\nOK\r\n");
  }
}

TEST(Win32PortOpen, AMissingPortSaysWhy) {
  UseSystemSerialBackend();
  EXPECT_FALSE(PortOpen("COM199"));
  EXPECT_EQ(PortLastError().code, 2);  // ERROR_FILE_NOT_FOUND
  EXPECT_FALSE(PortLastError().message.empty());
  EXPECT_FALSE(PortOpen("COMX"));
}

TEST(Win32PortHangUp, AVanishedAdapterEndsTheWaitsWithinASecond) {
  const std::string port = PortFromEnvironment("TA_TEST_HANGUP_PORT");
  ASSERT_FALSE(port.empty()) << "TA_TEST_HANGUP_PORT names no port";
  UseSystemSerialBackend();
  ASSERT_TRUE(PortOpen(port)) << PortLastError().message;
  ASSERT_TRUE(PortSetSpeed(230400));
  // tasim replies, then hangs up at once: the reply may go down with the line.
  PortWrite("AT\r");
  const auto start = Steady::now();
  ReadUntil("NEVER", 5);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  EXPECT_LT(Steady::now() - start, std::chrono::milliseconds(1500));
  PortWrite("AT\r");
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDeviceGone);
  PortClose();
}

}  // namespace
}  // namespace ta
