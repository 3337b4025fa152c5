// The link and the command set against tasim's faults on a real pseudo-terminal:
// content faults cost at most their limit plus one second, a hang-up or a
// vanished pty ends a wait as the device going away, not as its limit, and the
// download is refused, rejected or cut off without a hang. Tests named Realtime
// wait out real limits on the wall clock and carry the label realtime; how soon
// a hang-up ends a wait is measured on the manual clock (tests/unit/faults).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "commands/commands.h"
#include "serial/serial.h"
#include "tests/support/download_frame.h"
#include "tests/support/faults_waits.h"
#include "tests/support/tasim_process.h"

namespace ta::test {
namespace {

// A wait measured on the wall clock may run this much past its rule.
constexpr std::int64_t kSchedulerSlackMs = 250;

class TasimFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSystemSerialBackend();
    g_subaddressSeparator = '/';
  }
  void TearDown() override {
    PortClose();
    g_subaddressSeparator = '/';
  }

  // Opens tasim's port at its speed without the handshake, for faults that fail the handshake.
  static void OpenWithoutHandshake(const TasimProcess& tasim) {
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    ASSERT_TRUE(PortOpen(tasim.Link())) << PortLastError().message;
    ASSERT_TRUE(PortSetSpeed(230400));
  }

  // The port is free again: the program let go of it on the way out.
  static void ExpectPortReleased(const TasimProcess& tasim) {
    EXPECT_TRUE(PortOpen(tasim.Link())) << PortLastError().message;
    PortClose();
  }
};

TEST_F(TasimFaults, RealtimeIdentificationWaitUnderContentFaults) {
  LongestWait longest("tasim: identification at one speed");
  struct Case {
    const char* fault;
    bool runsOut;  // no "OK\r\n" ever comes
  };
  for (const Case c : {Case{"silent", true}, Case{"no-ident", false}, Case{"garbage", true},
                       Case{"zero-bytes", true}}) {
    TasimProcess tasim({"--fault", c.fault});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    ASSERT_TRUE(PortOpen(tasim.Link()));
    bool identified = true;
    const std::int64_t took = WallMs([&] { identified = TryLineSpeed(230400); });
    EXPECT_FALSE(identified) << c.fault;
    longest.Note(took, 1, c.fault, kSchedulerSlackMs);
    if (c.runsOut) {
      EXPECT_GT(took, 1000) << c.fault;
    } else {
      EXPECT_LT(took, 1000) << c.fault;
    }
    PortClose();
  }
}

TEST_F(TasimFaults, RealtimeErrorResultsFailTheWholeProbeAndCloseThePort) {
  TasimProcess tasim({"--fault", "error"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  int result = -1;
  const std::int64_t took = WallMs([&] { result = ConnectDevice(tasim.Link()); });
  EXPECT_EQ(result, kNoAdapter);
  // Six identification waits of more than one and at most two seconds.
  EXPECT_GT(took, 6000);
  EXPECT_LE(took, 12000 + kSchedulerSlackMs);
  ExpectPortReleased(tasim);
}

TEST_F(TasimFaults, RealtimeQueriesOnRefusingOrNoisyAdapterGiveFallbacks) {
  LongestWait longest("tasim: command set under faults");
  {
    TasimProcess tasim({"--fault", "error"});
    OpenWithoutHandshake(tasim);
    std::string charge = "x", cause = "x";
    const std::int64_t took = WallMs([&] { QueryLastCall(charge, cause); });
    EXPECT_EQ(charge, "0");
    EXPECT_EQ(cause, "");
    EXPECT_GT(took, 3000);
    longest.Note(took, 3, "error", kSchedulerSlackMs);
    PortClose();
  }
  {
    TasimProcess tasim({"--fault", "garbage"});
    OpenWithoutHandshake(tasim);
    std::int32_t mode = -9;
    const std::int64_t took = WallMs([&] { QueryErMode(mode); });
    EXPECT_EQ(mode, 2);
    EXPECT_GT(took, 3000);
    longest.Note(took, 3, "garbage", kSchedulerSlackMs);
    PortClose();
  }
}

TEST_F(TasimFaults, HangUpInTheMiddleOfAnExchangeEndsTheWaitBeforeItsLimit) {
  // The first line is heard; the line dies before its reply (silent) or right after it
  // (error), and no "OK\r\n" ever comes.
  for (const char* fault : {"silent", "error"}) {
    TasimProcess tasim({"--fault", "hangup-after=1", "--fault", fault});
    OpenWithoutHandshake(tasim);
    PortWrite("AT#C\r");
    const std::string reply = AwaitAcknowledgement();
    EXPECT_EQ(reply.find("OK\r\n"), std::string::npos) << fault;
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone)
        << fault << ": ended by the hang-up, not the limit";
    // Every operation after it ends the same way, with its fallback values.
    std::string version = "x";
    PhoneBookTexts addresses, subaddresses;
    QueryFirmwareVersion(version);
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone) << fault;
    QueryPhoneBook(addresses, subaddresses);
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone) << fault;
    SetPhoneBook(addresses, subaddresses);
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone) << fault;
    EXPECT_EQ(version, "");
    PortClose();
  }
}

TEST_F(TasimFaults, VanishingPtyEndsTheWaitBeforeItsLimit) {
  for (const bool waitForLine : {false, true}) {
    TasimProcess tasim({"--fault", "silent"});
    OpenWithoutHandshake(tasim);
    PortWrite("ATI3\r");
    // Killed while the wait runs; on a slow machine perhaps before it begins, which ends the same.
    std::thread pull([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      tasim.Stop(SIGKILL);
    });
    const std::string got = waitForLine ? WaitLine(10) : ReadUntil("OK\r\n", 3);
    pull.join();
    EXPECT_EQ(got, "");
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone) << (waitForLine ? "WaitLine" : "ReadUntil");
    PortClose();
    ::unlink(tasim.Link().c_str());  // a killed tasim leaves its link behind
  }
}

TEST_F(TasimFaults, DownloadRefusedRejectedOrCutOff) {
  struct Case {
    const char* fault;
    const char* connectLine;
    const char* verdictLine;
    WaitEnd verdictEnd;  // the verdict came, or the line went away: never the limit
  };
  for (const Case c : {Case{"no-connect", "ERROR", "", WaitEnd::kFound},
                       Case{"bad-verdict", "CONNECT", "ERROR", WaitEnd::kFound},
                       Case{"hangup-in-download=1000", "CONNECT", "", WaitEnd::kDeviceGone}}) {
    TasimProcess tasim({"--fault", c.fault});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected) << c.fault;
    PortWrite("AT>D\r");
    const std::string connect = WaitLine(3);
    EXPECT_EQ(connect, c.connectLine) << c.fault;
    EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound) << c.fault;
    if (connect != "CONNECT") {
      PortClose();
      continue;
    }
    SendInChunks(DownloadFrame(29392));
    EXPECT_EQ(WaitLine(10), c.verdictLine) << c.fault;
    EXPECT_EQ(LastWaitEnd(), c.verdictEnd) << c.fault;
    PortClose();
    if (*c.verdictLine) ExpectPortReleased(tasim);
  }
}

TEST_F(TasimFaults, AdapterPulledDuringTheDownloadEndsTheTransferBeforeItsLimit) {
  // Paced at the line rate, so that the image is still going out when the pty vanishes.
  TasimProcess tasim({"--pace"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  PortWrite("AT>D\r");
  ASSERT_EQ(WaitLine(3), "CONNECT");
  std::thread pull([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tasim.Stop(SIGKILL);
  });
  // The whole image takes more than a second on the line; the pull cuts it short.
  SendInChunks(DownloadFrame(29392));
  EXPECT_EQ(LastWriteEnd(), WriteEnd::kDeviceGone) << "the image's last chunk went nowhere";
  const std::string verdict = WaitLine(10);
  pull.join();
  EXPECT_EQ(verdict, "");
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kDeviceGone);
  PortClose();
  ::unlink(tasim.Link().c_str());
}

TEST_F(TasimFaults, DrippingAdapterStillGivesItsValues) {
  TasimProcess tasim({"--fault", "drip"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  // Found at the first speed: the identification's reply came whole within its second.
  ASSERT_EQ(ConnectDevice(tasim.Link()), kConnected);
  PhoneBookTexts addresses, subaddresses;
  QueryPhoneBook(addresses, subaddresses);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound) << "AT&H: the whole reply within the limit";
  EXPECT_EQ(addresses[0], "0120444555");
  EXPECT_EQ(subaddresses[0], "3");
  EXPECT_EQ(addresses[2], "0663334444");
  std::int32_t bodOn = -9, addTime = -9, delTime = -9, addThreshold = -9, delThreshold = -9;
  QueryBodSettings(bodOn, addTime, delTime, addThreshold, delThreshold);
  EXPECT_EQ(LastWaitEnd(), WaitEnd::kFound) << "AT$M: the whole reply within the limit";
  // The factory settings: off, 20 s, 30 s, 80 %, 20 %.
  EXPECT_EQ(bodOn, 0);
  EXPECT_EQ(addTime, 1);
  EXPECT_EQ(delTime, 2);
  EXPECT_EQ(addThreshold, 2);
  EXPECT_EQ(delThreshold, 1);
  PortClose();
  ExpectPortReleased(tasim);
}

}  // namespace
}  // namespace ta::test
