// Every operation of the command set against a misbehaving adapter, in-process
// on a manual clock: the values each operation falls back to, each command
// line's wait within its limit plus one second, every line still written, and
// an adapter pulled in the middle of an operation ending its waits at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "serial/serial.h"
#include "sim/simulated_serial_device.h"
#include "tests/support/faults_waits.h"

namespace ta::test {
namespace {

using sim::SimulatedSerialDevice;

// What every query of the command set gives.
struct Readings {
  std::string lastCharge, cause, totalCharge;
  std::string calledAddress, calledSubaddress, callingAddress, callingSubaddress;
  std::string outgoingAddress, outgoingSubaddress;
  std::string version;
  std::string ownAddress, ownSubaddress;
  std::int32_t subaddressCheckOff = -9, globalCheckOff = -9, discrimination = -9,
               callerIdNotify = -9;
  std::int32_t callbackMode = -9;
  std::int32_t noTrafficMinutes = -9, dataTransferHours = -9;
  std::int32_t bodOn = -9, linkAddTimeIndex = -9, linkDelTimeIndex = -9, linkAddThresholdIndex = -9,
               linkDelThresholdIndex = -9;
  std::int32_t erMode = -9;
  PhoneBookTexts addresses, subaddresses;

  bool operator==(const Readings&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Readings& r) {
  os << "charge '" << r.lastCharge << "' cause '" << r.cause << "' total '" << r.totalCharge
     << "' called '" << r.calledAddress << "'/'" << r.calledSubaddress << "' calling '"
     << r.callingAddress << "'/'" << r.callingSubaddress << "' outgoing '" << r.outgoingAddress
     << "'/'" << r.outgoingSubaddress << "' version '" << r.version << "' own '" << r.ownAddress
     << "'/'" << r.ownSubaddress << "' incoming " << r.subaddressCheckOff << r.globalCheckOff
     << r.discrimination << r.callerIdNotify << " callback " << r.callbackMode << " timers "
     << r.noTrafficMinutes << "," << r.dataTransferHours << " bod " << r.bodOn << ","
     << r.linkAddTimeIndex << "," << r.linkDelTimeIndex << "," << r.linkAddThresholdIndex << ","
     << r.linkDelThresholdIndex << " er " << r.erMode << " book[0] '" << r.addresses[0] << "'";
  return os;
}

// A discrimination no reply gives, so that a query that writes one in its place shows.
constexpr std::int32_t kNoDiscriminationMode = 7;

// Runs every query, as the main window and the dialogs do.
Readings ReadEverything() {
  Readings r;
  QueryLastCall(r.lastCharge, r.cause);
  DescribeCause(r.cause);
  r.totalCharge = QueryTotalCharge();
  QueryLastIncoming(r.calledAddress, r.calledSubaddress, r.callingAddress, r.callingSubaddress);
  QueryLastOutgoing(r.outgoingAddress, r.outgoingSubaddress);
  QueryFirmwareVersion(r.version);
  QueryOwnAddress(r.ownAddress, r.ownSubaddress);
  r.discrimination = kNoDiscriminationMode;  // kept when the reply names no mode
  QueryIncomingSettings(r.subaddressCheckOff, r.globalCheckOff, r.discrimination, r.callerIdNotify);
  r.callbackMode = QueryCallbackMode();
  QueryLineTimers(r.noTrafficMinutes, r.dataTransferHours);
  QueryBodSettings(r.bodOn, r.linkAddTimeIndex, r.linkDelTimeIndex, r.linkAddThresholdIndex,
                   r.linkDelThresholdIndex);
  QueryErMode(r.erMode);
  QueryPhoneBook(r.addresses, r.subaddresses);
  return r;
}
constexpr int kQueryLines = 12;

// Runs every change, reset, clear and store.
void WriteEverything() {
  ClearTotalCharge();
  ResetToDefaults();
  SetOwnAddress("0312345678", "12");
  SetIncomingSettings(1, 0, 2, 1);
  SetCallbackMode(1);
  SetLineTimers(10, 2);
  SetBodSettings(1, 1, 2, 0, 3);
  SetErMode(2);
  PhoneBookTexts addresses{"0120444555"}, subaddresses{"3"};
  SetPhoneBook(addresses, subaddresses);
  StoreSettings();
}
constexpr int kChangeLines = 3 + 4 + 1 + 2 + 5 + 1 + 10 + 1;

// What a query gives when no usable reply comes.
Readings Fallbacks() {
  Readings r;
  r.lastCharge = "0";
  r.subaddressCheckOff = 0;
  r.globalCheckOff = 0;
  r.discrimination = kNoDiscriminationMode;
  r.callerIdNotify = 2;
  r.callbackMode = 0;
  r.noTrafficMinutes = 0;
  r.dataTransferHours = 0;
  r.bodOn = 0;
  r.linkAddTimeIndex = -1;
  r.linkDelTimeIndex = -1;
  r.linkAddThresholdIndex = -6;
  r.linkDelThresholdIndex = -1;
  r.erMode = 2;
  return r;
}

class CommandFaults : public ::testing::Test {
 protected:
  void TearDown() override {
    g_subaddressSeparator = '/';
    backend_.reset();
  }

  // A fresh adapter found by the handshake, with `fault` turned on afterwards.
  void Connect(const std::string& fault = {}, const std::string& faultBeforeHandshake = {}) {
    device_ = std::make_shared<SimulatedSerialDevice>(clock_);
    backend_.emplace(device_, clock_);
    if (!faultBeforeHandshake.empty()) {
      ASSERT_TRUE(device_->AddFault(faultBeforeHandshake));
    }
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    if (!fault.empty()) {
      ASSERT_TRUE(device_->AddFault(fault));
    }
    device_->ClearRecords();
  }

  std::vector<LineWait> Waits() const { return LineWaits(device_->Writes(), clock_->NowMs()); }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<SimulatedSerialDevice> device_;
  std::optional<ScopedSerialBackend> backend_;
};

TEST_F(CommandFaults, UnusableRepliesGiveTheFallbacksAfterFullWaits) {
  LongestWait longest("command set under faults");
  for (const char* fault : {"silent", "error", "garbage", "zero-bytes"}) {
    SCOPED_TRACE(fault);
    Connect(fault);
    Readings expected = Fallbacks();
    // The version is the first line after the echo, whatever it says.
    if (std::string(fault) == "error") expected.version = "ERROR";
    EXPECT_EQ(ReadEverything(), expected);
    WriteEverything();

    const std::vector<LineWait> waits = Waits();
    // Every line is still written, each after the previous one's wait.
    EXPECT_EQ(waits.size(), static_cast<std::size_t>(kQueryLines + kChangeLines));
    for (const LineWait& wait : waits) {
      longest.Note(wait, fault);
      EXPECT_GT(wait.ms, 3000) << LongestWait::Printable(wait.line);
    }
    PortClose();
    EXPECT_FALSE(device_->IsOpen());
  }
}

TEST_F(CommandFaults, DrippedRepliesGiveTheAdaptersValues) {
  Connect();
  const Readings clean = ReadEverything();
  ASSERT_EQ(clean.version, "1.10");
  ASSERT_EQ(clean.addresses[0], "0120444555");

  Connect("drip");
  LongestWait longest("command set with a dripping adapter");
  EXPECT_EQ(ReadEverything(), clean);
  WriteEverything();
  for (const LineWait& wait : Waits()) {
    longest.Note(wait, "drip");
    EXPECT_LT(wait.ms, 3000) << "every reply completes within the limit";
  }
}

TEST_F(CommandFaults, AdapterPulledInTheMiddleOfAnOperation) {
  // Two lines of handshake, then three phone book entries go through.
  Connect({}, "hangup-after=5");
  PhoneBookTexts addresses{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, subaddresses{};
  const std::int64_t start = clock_->NowMs();
  SetPhoneBook(addresses, subaddresses);
  EXPECT_EQ(device_->Lines().size(), 3u);
  EXPECT_EQ(device_->Model().phoneBook[2].number, "3");
  EXPECT_TRUE(device_->IsGone());
  // Every query afterwards ends at once, with what a silent adapter gives.
  EXPECT_EQ(ReadEverything(), Fallbacks());
  EXPECT_EQ(clock_->NowMs(), start);
  PortClose();
  EXPECT_FALSE(device_->IsOpen());
}

TEST_F(CommandFaults, AdapterPulledWhileAQueryWaitsForItsReply) {
  // The third line is heard but never answered: the line dies during its wait.
  Connect("silent", "hangup-after=3");
  const std::int64_t start = clock_->NowMs();
  std::string charge = "x", cause = "x";
  QueryLastCall(charge, cause);
  EXPECT_EQ(charge, "0");
  EXPECT_EQ(cause, "");
  EXPECT_EQ(clock_->NowMs(), start);
}

}  // namespace
}  // namespace ta::test
