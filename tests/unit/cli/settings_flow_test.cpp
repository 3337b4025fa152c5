// Writing, reading back and dry-running settings against the in-process
// simulator on a manual clock: the adapter's silence costs no wall time.
#include "cli/settings_flow.h"

#include <gtest/gtest.h>
#include <csignal>

#include <memory>
#include <optional>

#include "cli/failure.h"
#include "cli/interrupt_policy.h"
#include "commands/settings_groups.h"
#include "serial/serial.h"
#include "sim/simulated_serial_device.h"
#include "tests/support/scripted_device.h"

namespace ta::cli {
namespace {

class SettingsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<ManualClock>();
    device_ = std::make_shared<sim::SimulatedSerialDevice>(clock_);
    backend_.emplace(device_, clock_);
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    device_->ClearRecords();
  }
  void TearDown() override {
    backend_.reset();
    g_subaddressSeparator = '/';
  }

  friend class ScriptedAdapterTest;
  // Every setting different from the simulator's factory values.
  static AdapterSettings Target() {
    AdapterSettings target;
    target.ownAddress = "0398765432";
    target.ownSubaddress = "77";
    target.subaddressCheckOff = 1;
    target.globalCheckOff = 1;
    target.discrimination = 3;
    target.callerIdNotify = 2;
    target.callbackOn = 1;
    target.noTrafficMinutes = 7;
    target.dataTransferHours = 3;
    target.bodOn = 1;
    target.linkAddTimeIndex = 5;
    target.linkDelTimeIndex = 0;
    target.linkAddThresholdIndex = 3;
    target.linkDelThresholdIndex = 2;
    target.erMode = 1;
    target.phoneBookAddresses = {"0111", "", "0333", "", "", "", "", "", "", "0999"};
    target.phoneBookSubaddresses = {"1", "", "", "", "", "", "", "", "", "99"};
    return target;
  }

  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<sim::SimulatedSerialDevice> device_;
  std::optional<ScopedSerialBackend> backend_;
  const Output quiet_{false, true};
};

TEST_F(SettingsFlowTest, EverySettingIsWrittenAndReadsBackTheSame) {
  WriteAndVerify(Target(), kSettingGroups, quiet_);
  EXPECT_EQ(ReadAllSettingsChecked(), Target());
  EXPECT_EQ(device_->Model().dataPort.noTrafficMinutes, 7);
  EXPECT_EQ(device_->Model().multilinkSettings.linkAddDetectSeconds, 60);
}

TEST_F(SettingsFlowTest, ADryRunListsExactlyTheLinesARealWriteSends) {
  const std::vector<std::string> planned = CommandLinesFor(Target(), kSettingGroups);
  ASSERT_EQ(ConnectDevice("COM1"), kConnected);
  device_->ClearRecords();
  for (const SettingGroup group : kSettingGroups) WriteSettingGroup(group, Target());
  EXPECT_EQ(planned, device_->Lines());
  EXPECT_EQ(planned.size(), 1u + 4 + 1 + 2 + 5 + 1 + 10);
}

TEST_F(SettingsFlowTest, RefusedLinesAreReportedAfterTheWholeWrite) {
  device_->AddFault("error");
  try {
    WriteAndVerify(Target(), kSettingGroups, quiet_);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    // An adapter that answers ERROR to everything is an adapter: refused, not silent.
    EXPECT_EQ(failure.Code(), kExitRefused) << failure.what();
    EXPECT_EQ(failure.Setting(), "own-address and own-subaddress") << failure.what();
  }
}

TEST_F(SettingsFlowTest, AnAdapterThatGoesSilentNamesTheSettingBeingWritten) {
  // Answered: the two handshake lines, the own address and three of the incoming lines.
  device_->AddFault("hangup-after=6");
  try {
    WriteAndVerify(Target(), kSettingGroups, quiet_);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kExitNoAdapter) << failure.what();
    EXPECT_EQ(failure.Setting(), "caller-id") << failure.what();
  }
}

// An adapter on a scripted line: every command line is answered after a short
// delay (the time a real reply takes) until `silentFrom` is seen; from then on
// nothing more comes.
class ScriptedAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PortOpen("COM1")); }

  void AnswerUntil(std::string silentFrom, std::string raiseInterruptAt = "") {
    device_->SetResponder([this, silentFrom, raiseInterruptAt](const std::string& line) {
      if (!raiseInterruptAt.empty() && line.starts_with(raiseInterruptAt)) std::raise(SIGINT);
      if (line.starts_with(silentFrom)) silent_ = true;
      if (silent_) {
        if (silentSinceMs_ < 0) silentSinceMs_ = clock_->NowMs();
        return std::string();
      }
      device_->QueueInput(line + "\r\nOK\r\n", clock_->NowMs() + 30);
      return std::string();
    });
  }
  // Failure code and message of the write of every setting.
  Failure WriteAll() {
    try {
      WriteAndVerify(SettingsFlowTest::Target(), kSettingGroups, Output(false, true));
    } catch (const Failure& failure) {
      return failure;
    }
    return Failure(kExitDone, "");
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<test::ScriptedDevice> device_ = std::make_shared<test::ScriptedDevice>(clock_);
  ScopedSerialBackend backend_{device_, clock_};
  bool silent_ = false;
  std::int64_t silentSinceMs_ = -1;
};

// An adapter switched off mid-write: the line it did not answer is the last one
// sent, tactl ends within that one time limit, and says what was and was not written.
TEST_F(ScriptedAdapterTest, AnAdapterSilentMidWriteEndsTheWriteAtOnce) {
  AnswerUntil("AT&Z4=");
  const Failure failure = WriteAll();
  EXPECT_EQ(failure.Code(), kExitNoAdapter) << failure.Message();
  EXPECT_EQ(failure.Setting(), "phone book entry 4");
  const std::string& message = failure.Message();
  EXPECT_NE(message.find("writing phone book entry 4 (AT&Z4="), std::string::npos) << message;
  EXPECT_NE(message.find("\n  written: own-address, own-subaddress, accept-without-subaddress"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("phone book entry 2, phone book entry 3\n  no answer: phone book entry "
                         "4\n  not written: phone book entry 5, phone book entry 6, phone book "
                         "entry 7, phone book entry 8, phone book entry 9"),
            std::string::npos)
      << message;
  EXPECT_EQ(device_->Written().find("AT&Z5"), std::string::npos) << "written after the silence";
  EXPECT_LE(clock_->NowMs() - silentSinceMs_, 4000) << "more than one time limit";
}

TEST_F(ScriptedAdapterTest, AnAdapterSilentMidReadBackEndsTheReadingAtOnce) {
  AnswerUntil("AT$M\r");
  const Failure failure = WriteAll();
  EXPECT_EQ(failure.Code(), kExitNoAdapter) << failure.Message();
  EXPECT_NE(failure.Message().find("reading the settings: AT$M"), std::string::npos)
      << failure.Message();
  EXPECT_NE(failure.Message().find("every setting was written but not read back; nothing was "
                                   "stored"),
            std::string::npos)
      << failure.Message();
  EXPECT_EQ(device_->Written().find("AT&H"), std::string::npos) << "asked after the silence";
  EXPECT_LE(clock_->NowMs() - silentSinceMs_, 4000) << "more than one time limit";
}

// Ctrl-C raised as a signal mid-exchange, which Linux delivers at once; Windows
// runs its console handler on a thread of its own, when it gets to it.
#ifndef _WIN32
// Ctrl-C mid-write ends the write within the wait it comes in, saying what was written.
TEST_F(ScriptedAdapterTest, CtrlCMidWriteSaysWhatWasWritten) {
  AnswerUntil("never", "AT$N12=");
  Failure failure(kExitDone, "");
  {
    const InterruptibleWrites interruptible;
    failure = WriteAll();
  }
  EXPECT_EQ(failure.Code(), kExitInterrupted) << failure.Message();
  EXPECT_NE(failure.Message().find("interrupted while writing the settings; nothing was stored"),
            std::string::npos)
      << failure.Message();
  EXPECT_NE(
      failure.Message().find(
          "\n  written: own-address, own-subaddress, accept-without-subaddress, global-incoming, "
          "call-discrimination\n  not written: caller-id, free-callback, no-traffic-timeout"),
      std::string::npos)
      << failure.Message();
  EXPECT_EQ(device_->Written().find("AT$n10"), std::string::npos) << "written after Ctrl-C";
}

TEST_F(ScriptedAdapterTest, CtrlCWhileStoringSaysThatTheStoreIsUnknown) {
  AnswerUntil("never", "AT$S");
  const InterruptibleWrites interruptible;
  try {
    StoreChecked();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kExitInterrupted) << failure.Message();
    EXPECT_NE(failure.Message().find("whether the adapter stored them"), std::string::npos)
        << failure.Message();
  }
}
#endif

// An adapter that acknowledges every line but keeps nothing.
TEST(SettingsReadBack, ValuesThatDidNotTakeAreEachReported) {
  auto clock = std::make_shared<ManualClock>();
  auto device = std::make_shared<test::ScriptedDevice>(clock);
  device->SetResponder([](const std::string& line) { return line + "\r\nOK\r\n"; });
  const ScopedSerialBackend backend(device, clock);
  ASSERT_TRUE(PortOpen("COM1"));
  AdapterSettings target;
  target.noTrafficMinutes = 4;
  target.dataTransferHours = 0;
  const SettingGroup timers[] = {SettingGroup::kLineTimers};
  try {
    WriteAndVerify(target, timers, Output(false, true));
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kExitRefused);
    EXPECT_EQ(failure.Setting(), "no-traffic-timeout");
    EXPECT_NE(std::string(failure.what()).find("wrote 4, the adapter has 0"), std::string::npos)
        << failure.what();
    EXPECT_EQ(std::string(failure.what()).find("forced-disconnect-timer"), std::string::npos)
        << "a setting that reads back the same is not reported";
  }
}

}  // namespace
}  // namespace ta::cli
