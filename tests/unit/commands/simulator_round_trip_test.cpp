// The command set against the simulated adapter: every set operation followed
// by its query gives back what was set, and the adapter-wide commands (clear,
// reset, store) act as the adapter's owner expects. Built twice: in-process on a
// manual clock here, and with TASIM_PATH against tasim on a real
// pseudo-terminal (tests/programs).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "commands/settings_groups.h"
#include "commands/settings_table.h"
#include "serial/serial.h"
#include "sim/adapter_model.h"
#include "sim/simulated_serial_device.h"
#include "sim/state_file.h"
#ifdef TASIM_PATH
#include "tests/support/tasim_process.h"
#endif

namespace ta::test {
namespace {

using sim::AdapterModel;
using sim::SimulatedSerialDevice;

// The kind of adapter behind the port. The build fixes which one is used, and it reaches the tests
// as their parameter, so the test names show it.
enum class Backend { kInProcess, kTasim };
#ifdef TASIM_PATH
constexpr Backend kBackend = Backend::kTasim;
#else
constexpr Backend kBackend = Backend::kInProcess;
#endif

std::string BackendName(Backend backend) {
  return backend == Backend::kInProcess ? "InProcess" : "TasimOnPty";
}
void PrintTo(Backend backend, std::ostream* os) {
  *os << BackendName(backend);
}

// Each test gets an adapter started from a state file of its own. Start writes a model to that
// file, PowerOn brings up an adapter from it and connects, and the tests then use the ordinary
// command operations over the open port.
class SimulatorRoundTrip : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // The process id and the fixture's address keep the directories of test programs running side
    // by side apart.
    stateDir_ = std::filesystem::temp_directory_path() /
                ("ta_commands_state_" + std::to_string(::getpid()) + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(stateDir_);
    stateFile_ = (stateDir_ / "state.json").string();
    Start(AdapterModel::FactoryDefaults());
  }

  void TearDown() override {
    // The device exists for the in-process backend alone; with tasim there is no manual clock to
    // read.
    if (device_) {
      // Every line was acknowledged: an unanswered or refused one costs 3 s.
      EXPECT_LT(clock_->NowMs() - connectedAtMs_, 3000) << "a command line went unacknowledged";
    }
    // The port is closed while its backend still exists, and before the process at the other end
    // is ended.
    PortClose();
    StopTasim();
    // The handshake may have learned another separator, and this global outlives the fixture.
    g_subaddressSeparator = '/';
    backend_.reset();
    std::filesystem::remove_all(stateDir_);
  }

  // A fresh adapter holding `model`, found by the handshake as taconfig finds it.
  void Start(const AdapterModel& model) {
    // The model reaches the adapter through the file, on the same path as a restart. A test that
    // calls Start again has to close the port and stop tasim first, because SetUp has already
    // started an adapter.
    ASSERT_TRUE(sim::SaveState(stateFile_, model));
    PowerOn();
  }

  // The adapter switched off and on again: it comes back with what it stored.
  void Restart() {
    // The file is left alone here, so settings that were changed but not stored are gone after
    // PowerOn.
    PortClose();
    StopTasim();
    PowerOn();
  }

  void PowerOn() {
    std::string error;
    // Loaded for both backends: in-process the model is handed to the device, while for tasim the
    // load just proves that the file can be read before the process is given its path.
    const std::optional<AdapterModel> stored = sim::LoadState(stateFile_, &error);
    ASSERT_TRUE(stored) << error;
    if (GetParam() == Backend::kInProcess) {
      // Each power-on gets a new clock, which is why connectedAtMs_ is taken again below.
      clock_ = std::make_shared<ManualClock>();
      device_ = std::make_shared<SimulatedSerialDevice>(clock_, *stored);
      // Gives the store command a place to write; without it a restart would bring back the state
      // from before the test.
      device_->Interpreter().SetStateFile(stateFile_);
      backend_.emplace(device_, clock_);
      // The handshake also sets g_subaddressSeparator, which the address operations then use.
      ASSERT_EQ(ConnectDevice("COM1"), kConnected);
      connectedAtMs_ = clock_->NowMs();
    } else {
#ifdef TASIM_PATH
      tasim_ = std::make_unique<TasimProcess>(std::vector<std::string>{"--state", stateFile_});
      ASSERT_TRUE(tasim_->Ready()) << tasim_->Output();
      // The operations go to a real port from here on, so waits take real time.
      UseSystemSerialBackend();
      ASSERT_EQ(ConnectDevice(tasim_->Link()), kConnected);
#endif
    }
  }

  // Without TASIM_PATH there is no process to stop, and the body is empty.
  void StopTasim() {
#ifdef TASIM_PATH
    tasim_.reset();
#endif
  }

  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<SimulatedSerialDevice> device_;
  std::optional<ScopedSerialBackend> backend_;
#ifdef TASIM_PATH
  std::unique_ptr<TasimProcess> tasim_;
#endif
  std::filesystem::path stateDir_;
  std::string stateFile_;
  std::int64_t connectedAtMs_ = 0;
};

// The values a setting of the table is tried with: both ends of its range and
// one between, every word, and digits from none to the typing limit. The first
// value tried is seldom the factory one (the top of a range, the last word), and
// the last one is never empty, so that what follows is not cleared.
std::vector<SettingValue> ValuesToTry(const SettingRow& row) {
  switch (row.kind) {
    case ValueKind::kDigits:
      // For a subaddress, limited to 19 digits, the last value is the whole "0612345678"; substr
      // shortens it where the limit is below ten.
      return {std::string(), std::string(static_cast<std::size_t>(row.typingLimit), '9'),
              std::string("0612345678").substr(0, static_cast<std::size_t>(row.typingLimit))};
    case ValueKind::kWord: {
      std::vector<SettingValue> words;
      for (int i = row.WordCount() - 1; i >= 0; --i) {
        words.emplace_back(std::string(row.words[static_cast<std::size_t>(i)]));
      }
      return words;
    }
    case ValueKind::kNumber: {
      // Halving the number of steps and not the range keeps the middle value on a step: from 10 to
      // 60 by 10 there are 5 steps, 5 / 2 is 2, and the value is 30.
      const std::int64_t steps = (row.maximum - row.minimum) / row.step;
      return {std::int64_t{row.maximum}, std::int64_t{row.minimum},
              std::int64_t{row.minimum + steps / 2 * row.step}};
    }
  }
  return {};
}

// Every setting of the table, through the operations of its group: what is
// set reads back, and the other settings of the group keep their values.
TEST_P(SimulatorRoundTrip, EverySettingReadsBackAsItWasSet) {
  for (const SettingRow& row : kSettings) {
    for (const SettingValue& value : ValuesToTry(row)) {
      SCOPED_TRACE(std::string(row.name) + "=" +
                   (std::holds_alternative<std::int64_t>(value)
                        ? std::to_string(std::get<std::int64_t>(value))
                        : std::get<std::string>(value)));
      ASSERT_TRUE(ValueFits(row, value));
      AdapterSettings written;
      // A group is written as a whole, so its current values are read first; otherwise the write
      // would replace the other settings with the defaults of AdapterSettings.
      ReadSettingGroup(row.group, written);
      PutValue(row, value, written);
      WriteSettingGroup(row.group, written);

      // Read into a new object, so a setting the query fails to fill cannot pass with the value
      // just written.
      AdapterSettings found;
      ReadSettingGroup(row.group, found);
      EXPECT_EQ(ValueOf(row, found), value);
      for (const SettingRow& other : kSettings) {
        if (other.group != row.group) continue;
        // Compared with what was written, which for these settings is what the adapter held
        // before.
        EXPECT_EQ(ValueOf(other, found), ValueOf(other, written)) << other.name;
      }
    }
  }
}

// Each query's answer, cut short a byte further each time, names its settings
// one after another in the order the listing gives them, and none once it is whole.
TEST_P(SimulatorRoundTrip, AnAnswerCutShortNamesEachSettingOfItsListingInTurn) {
  // The own subaddress is not named separately, as it shares one line of the listing with its
  // address.
  const std::pair<SettingGroup, std::vector<std::string>> listings[] = {
      {SettingGroup::kOwnAddress, {"own-address"}},
      {SettingGroup::kIncoming,
       {"call-discrimination", "global-incoming", "accept-without-subaddress", "caller-id"}},
      {SettingGroup::kCallback, {"free-callback"}},
      {SettingGroup::kLineTimers, {"no-traffic-timeout", "forced-disconnect-timer"}},
      {SettingGroup::kBod,
       {"throughput-bod", "add-link-sampling", "drop-link-sampling", "add-link-threshold",
        "drop-link-threshold"}},
      {SettingGroup::kErMode, {"er-signal"}},
      {SettingGroup::kPhoneBook,
       {"number 0", "number 1", "number 2", "number 3", "number 4", "number 5", "number 6",
        "number 7", "number 8", "number 9"}},
  };
  const auto name = [](const std::optional<ListedSetting>& listed) {
    if (!listed) return std::string("none");
    // A negative entry marks a setting outside the phone book, whose name then stands without a
    // number.
    const std::string entry =
        listed->phoneBookEntry >= 0 ? " " + std::to_string(listed->phoneBookEntry) : "";
    return std::string(listed->row->name) + entry;
  };
  for (const auto& [group, settings] : listings) {
    ExchangeLog log;
    AdapterSettings read;
    ReadSettingGroup(group, read);
    // Each group is read with a single query, so one reply holds the whole listing.
    ASSERT_EQ(log.Exchanges().size(), 1u);
    const std::string& answer = log.Exchanges().front().reply;
    std::vector<std::string> named;
    // The upper bound is included, so the last round sees the complete answer, the one that must
    // give "none".
    for (std::size_t length = 0; length <= answer.size(); ++length) {
      const std::string now = name(FirstSettingNotListed(group, answer.substr(0, length)));
      // A setting stays first in line over many lengths, so repeats are folded into one. A name
      // that came back after another would be added again and fail the comparison.
      if (named.empty() || named.back() != now) named.push_back(now);
    }
    std::vector<std::string> expected = settings;
    expected.emplace_back("none");
    EXPECT_EQ(named, expected) << answer;
  }
}

TEST_P(SimulatorRoundTrip, NumbersUseTheAdaptersOwnSeparator) {
  AdapterModel model = AdapterModel::FactoryDefaults();
  model.separator = '*';
  model.calls.lastDialled = {"0120444555", "3"};
  // The adapter from SetUp is shut down first, so that the handshake in Start meets the new model
  // and learns its '*'.
  PortClose();
  StopTasim();
  Start(model);
  ASSERT_EQ(g_subaddressSeparator, '*');
  // Joined with the wrong separator, the adapter would keep the whole text as the number.
  SetOwnAddress("0612345678", "77");
  std::string address, subaddress;
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address, "0612345678");
  EXPECT_EQ(subaddress, "77");
  QueryLastOutgoing(address, subaddress);
  EXPECT_EQ(address, "0120444555");
  EXPECT_EQ(subaddress, "3");
  PhoneBookTexts addresses, subaddresses;
  addresses[2] = "0333";
  subaddresses[2] = "4";
  SetPhoneBook(addresses, subaddresses);
  PhoneBookTexts gotAddresses, gotSubaddresses;
  QueryPhoneBook(gotAddresses, gotSubaddresses);
  // Whole arrays are compared, so the nine entries left empty must come back empty too.
  EXPECT_EQ(gotAddresses, addresses);
  EXPECT_EQ(gotSubaddresses, subaddresses);
}

TEST_P(SimulatorRoundTrip, PhoneBook) {
  // Gaps lie between the used entries and the last slot is filled, so an entry stored one place
  // off would show. Entry 9 also carries a subaddress of the full 19 digits.
  const PhoneBookTexts addresses = {"0120444555", "", "0663334444", "0312345678", "",
                                    "",           "", "",           "",           "0999999999"};
  const PhoneBookTexts subaddresses = {"3", "", "21", "", "",
                                       "",  "", "",   "", "1234567890123456789"};
  SetPhoneBook(addresses, subaddresses);
  PhoneBookTexts gotAddresses, gotSubaddresses;
  // An entry that the query left untouched would still read "x" where "" is expected.
  gotAddresses.fill("x");
  QueryPhoneBook(gotAddresses, gotSubaddresses);
  EXPECT_EQ(gotAddresses, addresses);
  EXPECT_EQ(gotSubaddresses, subaddresses);
}

TEST_P(SimulatorRoundTrip, PhoneBookDropsASubaddressWithoutAddress) {
  PhoneBookTexts addresses, subaddresses;
  subaddresses[4] = "55";
  // SetPhoneBook writes a bare line for such an entry, so the subaddress does not reach the
  // adapter.
  SetPhoneBook(addresses, subaddresses);
  PhoneBookTexts gotAddresses, gotSubaddresses;
  QueryPhoneBook(gotAddresses, gotSubaddresses);
  EXPECT_EQ(gotAddresses, PhoneBookTexts{});
  EXPECT_EQ(gotSubaddresses, PhoneBookTexts{});
}

TEST_P(SimulatorRoundTrip, ClearTotalChargeZeroesTheCumulativeCharge) {
  AdapterModel model = AdapterModel::FactoryDefaults();
  // A nonzero charge is put in the model so that the clearing has something to change; the first
  // query proves it was there.
  model.calls.totalCharge = "12340";
  PortClose();
  StopTasim();
  Start(model);
  EXPECT_EQ(QueryTotalCharge(), "12340");
  ClearTotalCharge();
  EXPECT_EQ(QueryTotalCharge(), "0");
}

TEST_P(SimulatorRoundTrip, CallInformationAsTheAdapterPrintsIt) {
  AdapterModel model = AdapterModel::FactoryDefaults();
  model.firmwareVersion = "2.03";
  model.calls.lastCharge = "120";
  model.calls.lastCause = 17;
  model.calls.lastCalled = {"0312345678", "12"};
  model.calls.lastCalling = {"0459876543", ""};
  model.calls.lastDialled = {"0120444555", "3"};
  PortClose();
  StopTasim();
  Start(model);

  std::string charge, cause;
  QueryLastCall(charge, cause);
  // The query gives "#17" alone; this adds the description before the comparison.
  DescribeCause(cause);
  EXPECT_EQ(charge, "120");
  EXPECT_EQ(cause, "#17 着ユーザビジー");
  std::string calledAddress, calledSubaddress, callingAddress, callingSubaddress;
  QueryLastIncoming(calledAddress, calledSubaddress, callingAddress, callingSubaddress);
  EXPECT_EQ(calledAddress, "0312345678");
  EXPECT_EQ(calledSubaddress, "12");
  EXPECT_EQ(callingAddress, "0459876543");
  // A number without a subaddress gives an empty second part, and the "12" of the called party
  // must not carry over to the caller.
  EXPECT_EQ(callingSubaddress, "");
  std::string address, subaddress;
  QueryLastOutgoing(address, subaddress);
  EXPECT_EQ(address, "0120444555");
  EXPECT_EQ(subaddress, "3");
  std::string version;
  QueryFirmwareVersion(version);
  EXPECT_EQ(version, "2.03");
}

TEST_P(SimulatorRoundTrip, NothingStoredShowsEmpty) {
  AdapterModel model = AdapterModel::FactoryDefaults();
  // The called party is cleared and the calling party keeps its factory value, so an empty first
  // item must not swallow the second.
  model.calls.lastCalled = {};
  model.calls.lastDialled = {};
  model.ownAddress = {};
  model.phoneBook = {};
  PortClose();
  StopTasim();
  Start(model);

  std::string calledAddress = "x", calledSubaddress = "x", callingAddress, callingSubaddress;
  QueryLastIncoming(calledAddress, calledSubaddress, callingAddress, callingSubaddress);
  EXPECT_EQ(calledAddress + calledSubaddress, "");
  EXPECT_EQ(callingAddress, model.calls.lastCalling.number);
  std::string address = "x", subaddress = "x";
  QueryLastOutgoing(address, subaddress);
  EXPECT_EQ(address + subaddress, "");
  // Filled again because the previous query has just emptied both, and an untouched output would
  // then pass as empty.
  address = subaddress = "x";
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address + subaddress, "");
  PhoneBookTexts addresses, subaddresses;
  addresses.fill("x");
  QueryPhoneBook(addresses, subaddresses);
  EXPECT_EQ(addresses, PhoneBookTexts{});
}

TEST_P(SimulatorRoundTrip, ResetToDefaultsKeepsPhoneBookAndOwnAddress) {
  const AdapterModel factory = AdapterModel::FactoryDefaults();
  PhoneBookTexts addresses, subaddresses;
  addresses[7] = "0311112222";
  subaddresses[7] = "8";
  SetPhoneBook(addresses, subaddresses);
  SetOwnAddress("0699998888", "5");
  // Factory value plus one is sure to differ from the factory value, so the reset has a change to
  // undo.
  SetLineTimers(factory.dataPort.noTrafficMinutes + 1, factory.dataPort.dataTransferHours + 1);
  // Picks a mode other than the factory one: 1 if that is 2, otherwise 2.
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
  // Impossible starting values, so that an output the query left alone cannot pass for a factory
  // setting.
  std::int32_t minutes = -1, hours = -1, erMode = -1;
  QueryLineTimers(minutes, hours);
  QueryErMode(erMode);
  EXPECT_EQ(minutes, factory.dataPort.noTrafficMinutes);
  EXPECT_EQ(hours, factory.dataPort.dataTransferHours);
  EXPECT_EQ(erMode, factory.erMode);
}

TEST_P(SimulatorRoundTrip, StoredSettingsSurviveARestart) {
  SetLineTimers(4, 6);
  SetBodSettings(1, 3, 4, 2, 1);
  SetOwnAddress("0655554444", "3");
  // Has to come after the three set operations and before the next one: what the adapter holds at
  // this moment is what a restart brings back.
  StoreSettings();
  SetLineTimers(9, 9);  // changed after storing: lost with the power

  Restart();

  std::int32_t minutes = -1, hours = -1;
  QueryLineTimers(minutes, hours);
  EXPECT_EQ(minutes, 4);
  EXPECT_EQ(hours, 6);
  // Differs from the fallbacks of a silent adapter, which are 0, -1 and -6, so an unwritten output
  // can be told from an unanswered query.
  std::int32_t bod[5] = {-9, -9, -9, -9, -9};
  QueryBodSettings(bod[0], bod[1], bod[2], bod[3], bod[4]);
  EXPECT_EQ(std::vector<std::int32_t>(bod, bod + 5), (std::vector<std::int32_t>{1, 3, 4, 2, 1}));
  std::string address, subaddress;
  QueryOwnAddress(address, subaddress);
  EXPECT_EQ(address, "0655554444");
  EXPECT_EQ(subaddress, "3");
}

// One backend per build, so each test runs once in a given program, under the name that
// BackendName gives.
INSTANTIATE_TEST_SUITE_P(Adapter, SimulatorRoundTrip, ::testing::Values(kBackend),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace ta::test
