// The command set against the simulated adapter in-process: every set
// operation followed by its query gives back what was set, and the adapter-wide
// commands (clear, reset, store) act as the adapter's owner expects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commands/commands.h"
#include "serial/serial.h"
#include "sim/adapter_model.h"
#include "sim/simulated_serial_device.h"
#include "sim/state_file.h"

namespace ta::test {
namespace {

using sim::AdapterModel;
using sim::SimulatedSerialDevice;

class SimulatorRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { Connect(AdapterModel::FactoryDefaults()); }

  void TearDown() override {
    // The adapter acknowledged every line: an unanswered or refused one costs 3 s.
    EXPECT_LT(clock_->NowMs() - connectedAtMs_, 3000) << "a command line went unacknowledged";
    PortClose();
    g_subaddressSeparator = '/';
    UseSystemSerialBackend();
    if (!stateDir_.empty()) std::filesystem::remove_all(stateDir_);
  }

  // A fresh adapter holding `model`, found by the handshake as taconfig finds it.
  void Connect(AdapterModel model) {
    clock_ = std::make_shared<ManualClock>();
    device_ = std::make_shared<SimulatedSerialDevice>(clock_, std::move(model));
    if (!stateFile_.empty()) device_->Interpreter().SetStateFile(stateFile_);
    SetSerialBackend(device_, clock_);
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    connectedAtMs_ = clock_->NowMs();
  }

  std::string UseStateFile() {
    stateDir_ = std::filesystem::temp_directory_path() /
                ("ta_commands_state_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(stateDir_);
    stateFile_ = (stateDir_ / "state.json").string();
    device_->Interpreter().SetStateFile(stateFile_);
    return stateFile_;
  }

  // The adapter switched off and on again: it comes back with what it stored.
  void Restart() {
    PortClose();
    std::string error;
    const std::optional<AdapterModel> stored = sim::LoadState(stateFile_, &error);
    ASSERT_TRUE(stored) << error;
    Connect(*stored);
  }

  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<SimulatedSerialDevice> device_;
  std::filesystem::path stateDir_;
  std::string stateFile_;
  std::int64_t connectedAtMs_ = 0;
};

TEST_F(SimulatorRoundTrip, OwnAddress) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0612345678", "99"}, {"0612345678", ""}, {"0312345678", "1234567890123456789"}};
  for (const auto& [address, subaddress] : cases) {
    SetOwnAddress(address, subaddress);
    std::string gotAddress = "x", gotSubaddress = "x";
    QueryOwnAddress(gotAddress, gotSubaddress);
    EXPECT_EQ(gotAddress, address);
    EXPECT_EQ(gotSubaddress, subaddress);
  }
}

TEST_F(SimulatorRoundTrip, OwnAddressWithTheAdaptersOwnSeparator) {
  AdapterModel model = AdapterModel::FactoryDefaults();
  model.separator = '*';
  PortClose();
  Connect(model);
  ASSERT_EQ(g_subaddressSeparator, '*');
  SetOwnAddress("0612345678", "77");
  EXPECT_EQ(device_->Model().ownAddress.number, "0612345678");
  EXPECT_EQ(device_->Model().ownAddress.subaddress, "77");
  std::string address, subaddress;
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address, "0612345678");
  EXPECT_EQ(subaddress, "77");
}

TEST_F(SimulatorRoundTrip, IncomingSettings) {
  const std::vector<std::tuple<int, int, int, int>> cases = {
      {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 2, 2}, {0, 1, 3, 0}};
  for (const auto& [subaddressOff, globalOff, discrimination, notify] : cases) {
    SetIncomingSettings(subaddressOff, globalOff, discrimination, notify);
    std::int32_t gotSubaddressOff = -1, gotGlobalOff = -1, gotDiscrimination = -1, gotNotify = -1;
    QueryIncomingSettings(gotSubaddressOff, gotGlobalOff, gotDiscrimination, gotNotify);
    EXPECT_EQ(std::make_tuple(gotSubaddressOff, gotGlobalOff, gotDiscrimination, gotNotify),
              std::make_tuple(subaddressOff, globalOff, discrimination, notify));
  }
}

TEST_F(SimulatorRoundTrip, CallbackMode) {
  for (const std::int32_t on : {1, 0, 1}) {
    SetCallbackMode(on);
    EXPECT_EQ(QueryCallbackMode(), on);
  }
}

TEST_F(SimulatorRoundTrip, LineTimers) {
  for (const auto& [minutes, hours] : std::vector<std::pair<int, int>>{{0, 0}, {10, 10}, {3, 7}}) {
    SetLineTimers(minutes, hours);
    std::int32_t gotMinutes = -1, gotHours = -1;
    QueryLineTimers(gotMinutes, gotHours);
    EXPECT_EQ(gotMinutes, minutes);
    EXPECT_EQ(gotHours, hours);
  }
}

TEST_F(SimulatorRoundTrip, BodSettings) {
  const std::vector<std::tuple<int, int, int, int, int>> cases = {
      {1, 1, 2, 0, 3}, {0, 0, 0, 0, 0}, {1, 5, 5, 3, 3}, {0, 4, 1, 2, 1}};
  for (const auto& expected : cases) {
    std::apply(SetBodSettings, expected);
    std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> got{-9, -9, -9,
                                                                                         -9, -9};
    std::apply(QueryBodSettings, got);
    EXPECT_EQ(got, expected);
  }
}

TEST_F(SimulatorRoundTrip, ErMode) {
  for (const std::int32_t mode : {2, 1, 0}) {
    SetErMode(mode);
    std::int32_t got = -1;
    QueryErMode(got);
    EXPECT_EQ(got, mode);
  }
}

TEST_F(SimulatorRoundTrip, PhoneBook) {
  const PhoneBookTexts addresses = {"0120444555", "", "0663334444", "0312345678", "",
                                    "",           "", "",           "",           "0999999999"};
  const PhoneBookTexts subaddresses = {"3", "", "21", "", "",
                                       "",  "", "",   "", "1234567890123456789"};
  SetPhoneBook(addresses, subaddresses);
  PhoneBookTexts gotAddresses, gotSubaddresses;
  gotAddresses.fill("x");
  QueryPhoneBook(gotAddresses, gotSubaddresses);
  EXPECT_EQ(gotAddresses, addresses);
  EXPECT_EQ(gotSubaddresses, subaddresses);
}

TEST_F(SimulatorRoundTrip, PhoneBookDropsASubaddressWithoutAddress) {
  PhoneBookTexts addresses, subaddresses;
  subaddresses[4] = "55";
  SetPhoneBook(addresses, subaddresses);
  PhoneBookTexts gotAddresses, gotSubaddresses;
  QueryPhoneBook(gotAddresses, gotSubaddresses);
  EXPECT_EQ(gotAddresses, PhoneBookTexts{});
  EXPECT_EQ(gotSubaddresses, PhoneBookTexts{});
}

TEST_F(SimulatorRoundTrip, ClearTotalChargeZeroesTheCumulativeCharge) {
  device_->Model().calls.totalCharge = "12340";
  EXPECT_EQ(QueryTotalCharge(), "12340");
  ClearTotalCharge();
  EXPECT_EQ(QueryTotalCharge(), "0");
}

TEST_F(SimulatorRoundTrip, CallInformationAsTheAdapterPrintsIt) {
  sim::CallRecords& calls = device_->Model().calls;
  calls.lastCharge = "120";
  calls.lastCause = 17;
  calls.lastCalled = {"0312345678", "12"};
  calls.lastCalling = {"0459876543", ""};
  calls.lastDialled = {"0120444555", "3"};
  std::string charge, cause;
  QueryLastCall(charge, cause);
  DescribeCause(cause);
  EXPECT_EQ(charge, "120");
  EXPECT_EQ(cause, "#17 着ユーザビジー");

  std::string calledAddress, calledSubaddress, callingAddress, callingSubaddress;
  QueryLastIncoming(calledAddress, calledSubaddress, callingAddress, callingSubaddress);
  EXPECT_EQ(calledAddress, "0312345678");
  EXPECT_EQ(calledSubaddress, "12");
  EXPECT_EQ(callingAddress, "0459876543");
  EXPECT_EQ(callingSubaddress, "");
  std::string address, subaddress;
  QueryLastOutgoing(address, subaddress);
  EXPECT_EQ(address, "0120444555");
  EXPECT_EQ(subaddress, "3");
}

TEST_F(SimulatorRoundTrip, NothingStoredShowsEmpty) {
  sim::CallRecords& calls = device_->Model().calls;
  calls.lastCalled = {};
  calls.lastDialled = {};
  device_->Model().ownAddress = {};
  std::string calledAddress = "x", calledSubaddress = "x", callingAddress, callingSubaddress;
  QueryLastIncoming(calledAddress, calledSubaddress, callingAddress, callingSubaddress);
  EXPECT_EQ(calledAddress + calledSubaddress, "");
  EXPECT_FALSE(callingAddress.empty());
  std::string address = "x", subaddress = "x";
  QueryLastOutgoing(address, subaddress);
  EXPECT_EQ(address + subaddress, "");
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address + subaddress, "");
}

TEST_F(SimulatorRoundTrip, FirmwareVersion) {
  std::string version;
  QueryFirmwareVersion(version);
  EXPECT_EQ(version, device_->Model().firmwareVersion);
  EXPECT_FALSE(version.empty());
}

TEST_F(SimulatorRoundTrip, ResetToDefaultsKeepsPhoneBookAndOwnAddress) {
  const AdapterModel factory = AdapterModel::FactoryDefaults();
  PhoneBookTexts addresses, subaddresses;
  addresses[7] = "0311112222";
  subaddresses[7] = "8";
  SetPhoneBook(addresses, subaddresses);
  SetOwnAddress("0699998888", "5");
  SetLineTimers(factory.dataPort.noTrafficMinutes + 1, factory.dataPort.dataTransferHours + 1);
  SetErMode(factory.erMode == 2 ? 1 : 2);

  ResetToDefaults();

  PhoneBookTexts gotAddresses, gotSubaddresses;
  QueryPhoneBook(gotAddresses, gotSubaddresses);
  EXPECT_EQ(gotAddresses, addresses);
  EXPECT_EQ(gotSubaddresses, subaddresses);
  std::string address, subaddress;
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address, "0699998888");
  EXPECT_EQ(subaddress, "5");
  std::int32_t minutes = -1, hours = -1, erMode = -1;
  QueryLineTimers(minutes, hours);
  QueryErMode(erMode);
  EXPECT_EQ(minutes, factory.dataPort.noTrafficMinutes);
  EXPECT_EQ(hours, factory.dataPort.dataTransferHours);
  EXPECT_EQ(erMode, factory.erMode);
}

TEST_F(SimulatorRoundTrip, StoredSettingsSurviveARestart) {
  UseStateFile();
  SetLineTimers(4, 6);
  SetBodSettings(1, 3, 4, 2, 1);
  SetOwnAddress("0655554444", "3");
  StoreSettings();
  SetLineTimers(9, 9);  // changed after storing: lost with the power

  Restart();

  std::int32_t minutes = -1, hours = -1;
  QueryLineTimers(minutes, hours);
  EXPECT_EQ(minutes, 4);
  EXPECT_EQ(hours, 6);
  std::int32_t bod[5] = {-9, -9, -9, -9, -9};
  QueryBodSettings(bod[0], bod[1], bod[2], bod[3], bod[4]);
  EXPECT_EQ(std::vector<std::int32_t>(bod, bod + 5), (std::vector<std::int32_t>{1, 3, 4, 2, 1}));
  std::string address, subaddress;
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address, "0655554444");
  EXPECT_EQ(subaddress, "3");
}

}  // namespace
}  // namespace ta::test
