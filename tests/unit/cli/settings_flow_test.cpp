// Writing, reading back and dry-running settings against the in-process
// simulator on a manual clock: the adapter's silence costs no wall time.
#include "cli/settings_flow.h"

#include <gtest/gtest.h>
#include <csignal>

#include <memory>
#include <optional>
#include <span>

#include "cli/failure.h"
#include "cli/interrupt_policy.h"
#include "commands/settings_groups.h"
#include "serial/serial.h"
#include "sim/at_interpreter.h"
#include "sim/simulated_serial_device.h"
#include "tests/support/scripted_device.h"

namespace ta::cli {
namespace {

constexpr SettingGroup kBook[] = {SettingGroup::kPhoneBook};

// Every setting different from the simulator's factory values.
AdapterSettings Target() {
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

// The failure a step ends with; exit 0 and no message when it ends without one.
template <typename Step>
Failure FailureOf(Step step) {
  try {
    step();
  } catch (const Failure& failure) {
    return failure;
  }
  return Failure(kExitDone, "");
}

class SettingsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { ConnectFreshAdapter(); }
  void TearDown() override {
    backend_.reset();
    g_subaddressSeparator = '/';
  }

  void ConnectFreshAdapter() {
    backend_.reset();
    clock_ = std::make_shared<ManualClock>();
    device_ = std::make_shared<sim::SimulatedSerialDevice>(clock_);
    backend_.emplace(device_, clock_);
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    device_->ClearRecords();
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

TEST_F(SettingsFlowTest, AFaultyAdapterFailsTheWriteNamingTheSettingItHit) {
  const struct {
    const char* fault;
    ExitCode code;
    const char* setting;
  } cases[] = {
      // ERROR to everything is an adapter: refused, not silent; reported after the whole write.
      {"error", kExitRefused, "own-address and own-subaddress"},
      // Answered: the two handshake lines, the own address and three of the incoming lines.
      {"hangup-after=6", kExitNoAdapter, "caller-id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ConnectFreshAdapter();
    ASSERT_TRUE(device_->AddFault(c.fault));
    const Failure failure = FailureOf([&] { WriteAndVerify(Target(), kSettingGroups, quiet_); });
    EXPECT_EQ(failure.Code(), c.code) << failure.Message();
    EXPECT_EQ(failure.Setting(), c.setting) << failure.Message();
  }
}

// The simulator's answer to every command line, a little later (the time a
// real reply takes), until the first line that begins with `cutAt`: of its
// answer only the part up to and including `keepUpTo` comes ("": nothing),
// and from then on nothing more, as from an adapter switched off mid-reply or
// a relay that stops passing bytes. Ctrl-C comes once the line that begins
// with `interruptAt` is sent.
struct Script {
  std::string cutAt = {};
  std::string keepUpTo = {};
  std::string interruptAt = {};
};

class ScriptedAdapter {
 public:
  explicit ScriptedAdapter(Script script) : script_(std::move(script)) {
    device_->SetResponder([this](const std::string& line) { return Answer(line); });
    EXPECT_TRUE(PortOpen("COM1"));
  }

  const test::ScriptedDevice& Device() const { return *device_; }
  // The command line written last, CR included.
  std::string LastLineWritten() const {
    const std::string written = device_->Written();
    const std::size_t end = written.size() > 1 ? written.rfind('\r', written.size() - 2) : 0;
    return end == std::string::npos ? written : written.substr(end + 1);
  }
  // From the first byte the script held back to the end of the step.
  std::int64_t MsSinceSilence() const { return clock_->NowMs() - silentSinceMs_; }

 private:
  std::string Answer(const std::string& line) {
    if (!script_.interruptAt.empty() && line.starts_with(script_.interruptAt)) std::raise(SIGINT);
    if (silent_) return {};
    std::string answer = adapter_.Feed(line);
    if (!script_.cutAt.empty() && line.starts_with(script_.cutAt)) {
      silent_ = true;
      const std::size_t kept = answer.find(script_.keepUpTo);
      EXPECT_NE(kept, std::string::npos) << script_.keepUpTo << " is not in " << answer;
      answer.resize(script_.keepUpTo.empty() ? 0 : kept + script_.keepUpTo.size());
      silentSinceMs_ = clock_->NowMs();
    }
    if (!answer.empty()) device_->QueueInput(answer, clock_->NowMs() + 30);
    return {};
  }

  Script script_;
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<test::ScriptedDevice> device_ = std::make_shared<test::ScriptedDevice>(clock_);
  ScopedSerialBackend backend_{device_, clock_};
  sim::AtInterpreter adapter_;
  bool silent_ = false;
  std::int64_t silentSinceMs_ = 0;
};

Failure WriteAll(std::span<const SettingGroup> groups = kSettingGroups) {
  return FailureOf([&] { WriteAndVerify(Target(), groups, Output(false, true)); });
}

// The line the adapter stopped answering is the last one sent, tactl ends
// within that one time limit, names the setting, and says what was and was not
// written: silence and an answer cut short alike, neither a refusal.
TEST(ScriptedAdapterTest, AnAdapterThatStopsAnsweringMidWriteEndsTheWriteAtOnce) {
  const struct {
    Script script;
    const char* setting;
    const char* told;
    const char* report;
  } cases[] = {
      {{"AT&Z4=", ""},
       "phone book entry 4",
       "writing phone book entry 4 (AT&Z4=): no answer; the adapter stopped answering",
       "phone book entry 2, phone book entry 3\n  no answer: phone book entry 4\n  not written: "
       "phone book entry 5, phone book entry 6, phone book entry 7, phone book entry 8, phone "
       "book entry 9"},
      // Two bytes of the answer and then nothing.
      {{"AT$N14=", "AT"},
       "forced-disconnect-timer",
       "writing forced-disconnect-timer (AT$N14=3): answer cut short; the adapter stopped "
       "answering",
       "free-callback, no-traffic-timeout\n  answer cut short: forced-disconnect-timer\n  not "
       "written: throughput-bod, add-link-sampling"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.cutAt);
    const ScriptedAdapter adapter(c.script);
    const Failure failure = WriteAll();
    EXPECT_EQ(failure.Code(), kExitNoAdapter) << failure.Message();
    EXPECT_EQ(failure.Setting(), c.setting);
    const std::string& message = failure.Message();
    EXPECT_NE(message.find(c.told), std::string::npos) << message;
    EXPECT_NE(message.find("\n  written: own-address, own-subaddress, accept-without-subaddress"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(c.report), std::string::npos) << message;
    EXPECT_EQ(message.find("refused"), std::string::npos) << message;
    EXPECT_TRUE(adapter.LastLineWritten().starts_with(c.script.cutAt))
        << "written after the silence: " << adapter.LastLineWritten();
    EXPECT_LE(adapter.MsSinceSilence(), 4000) << "more than one time limit";
  }
}

// A listing that stops short blames its own query, not the next one, and
// names the first setting whose line did not come whole: a setting, never a
// raw command.
TEST(ScriptedAdapterTest, AListingCutShortNamesTheSettingWhoseLineDidNotCome) {
  const struct {
    Script script;
    const char* setting;
    const char* told;
  } cases[] = {
      // (2) and (5) came whole, (6) only in part.
      {{"AT$N\r", "(6)DATA SUB"},
       "accept-without-subaddress",
       "reading the settings: AT$N (accept-without-subaddress): answer cut short"},
      {{"AT$N0\r", "AT"},
       "free-callback",
       "reading the settings: AT$N0 (free-callback): answer cut short"},
      {{"AT$M\r", ""}, "throughput-bod", "reading the settings: AT$M (throughput-bod): no answer"},
      {{"AT&H\r", "\r\n5="},
       "phone book entry 5",
       "reading the settings: AT&H (phone book entry 5): answer cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.cutAt);
    const ScriptedAdapter adapter(c.script);
    const Failure failure = FailureOf([] { ReadAllSettingsChecked(); });
    EXPECT_EQ(failure.Code(), kExitNoAdapter) << failure.Message();
    EXPECT_EQ(failure.Setting(), c.setting) << failure.Message();
    EXPECT_NE(failure.Message().find(c.told), std::string::npos) << failure.Message();
    EXPECT_EQ(adapter.LastLineWritten(), c.script.cutAt) << "asked after the silence";
  }
}

TEST(ScriptedAdapterTest, AnAdapterThatStopsAnsweringMidReadBackEndsTheReadingAtOnce) {
  for (const Script& script : {Script{"AT$M\r", ""}, Script{"AT$M\r", "AT$M"}}) {
    SCOPED_TRACE(script.keepUpTo);
    const ScriptedAdapter adapter(script);
    const Failure failure = WriteAll();
    EXPECT_EQ(failure.Code(), kExitNoAdapter) << failure.Message();
    EXPECT_NE(failure.Message().find("reading the settings: AT$M (throughput-bod)"),
              std::string::npos)
        << failure.Message();
    EXPECT_NE(failure.Message().find("every setting was written but not read back; nothing was "
                                     "stored"),
              std::string::npos)
        << failure.Message();
    EXPECT_EQ(adapter.Device().Written().find("AT&H"), std::string::npos)
        << "asked after the silence";
    EXPECT_LE(adapter.MsSinceSilence(), 4000) << "more than one time limit";
  }
}

// Ctrl-C raised as a signal mid-exchange, which Linux delivers at once; Windows
// runs its console handler on a thread of its own, when it gets to it.
#ifndef _WIN32
// Ctrl-C mid-write ends the write within the wait it comes in, saying what was
// written; the line sent whole but not yet answered is neither written nor not.
TEST(ScriptedAdapterTest, CtrlCMidWriteSaysWhatWasWritten) {
  const struct {
    std::span<const SettingGroup> groups;
    const char* interruptAt;
    const char* report;
    const char* notSent;
  } cases[] = {
      {kSettingGroups, "AT$N12=",
       "\n  written: own-address, own-subaddress, accept-without-subaddress, global-incoming, "
       "call-discrimination\n  sent, answer unknown: caller-id\n  not written: free-callback, "
       "no-traffic-timeout",
       "AT$n10"},
      {kBook, "AT&Z5=",
       "phone book entry 4\n  sent, answer unknown: phone book entry 5\n  not written: phone book "
       "entry 6",
       "AT&Z6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interruptAt);
    const ScriptedAdapter adapter({"", "", c.interruptAt});
    Failure failure(kExitDone, "");
    {
      const InterruptibleWrites interruptible;
      failure = WriteAll(c.groups);
    }
    EXPECT_EQ(failure.Code(), kExitInterrupted) << failure.Message();
    EXPECT_NE(failure.Message().find("interrupted while writing the settings; nothing was stored"),
              std::string::npos)
        << failure.Message();
    EXPECT_NE(failure.Message().find(c.report), std::string::npos) << failure.Message();
    EXPECT_EQ(adapter.Device().Written().find(c.notSent), std::string::npos)
        << "written after Ctrl-C";
  }
}

TEST(ScriptedAdapterTest, CtrlCWhileStoringSaysThatTheStoreIsUnknown) {
  const ScriptedAdapter adapter({"", "", "AT$S"});
  const InterruptibleWrites interruptible;
  const Failure failure = FailureOf(StoreChecked);
  EXPECT_EQ(failure.Code(), kExitInterrupted) << failure.Message();
  EXPECT_NE(failure.Message().find("whether the adapter stored them"), std::string::npos)
      << failure.Message();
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
  const Failure failure = FailureOf([&] { WriteAndVerify(target, timers, Output(false, true)); });
  EXPECT_EQ(failure.Code(), kExitRefused);
  EXPECT_EQ(failure.Setting(), "no-traffic-timeout");
  EXPECT_NE(failure.Message().find("wrote 4, the adapter has 0"), std::string::npos)
      << failure.Message();
  EXPECT_EQ(failure.Message().find("forced-disconnect-timer"), std::string::npos)
      << "a setting that reads back the same is not reported";
}

}  // namespace
}  // namespace ta::cli
