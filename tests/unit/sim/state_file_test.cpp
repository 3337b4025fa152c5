// The non-volatile memory: AT$S writes the state file, a new adapter reads it back.
#include "sim/state_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sim/at_interpreter.h"

namespace ta::sim {
namespace {

// Gives every test a folder of its own, named after the process and the test, so that parallel
// runs don't meet in one file. Settings travel two ways: through an interpreter, where AT$S writes
// the file, and straight through SaveState and LoadState. LoadState gives back a whole model or
// nothing, and on request a text that says why. The folder and its contents go when the test ends.
class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tasim-state-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "state.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(StateFileTest, StoredSettingsComeBackInANewAdapter) {
  AtInterpreter first;
  first.SetStateFile(path_);
  for (const char* line : {"AT$N6=0\r", "AT$N9=10\r", "AT$n10=1\r", "AT$M4=50\r", "AT&D2\r",
                           "AT&Z7=555/1\r", "AT#Z0311112222/9\r", "AT\\C1\r"}) {
    ASSERT_EQ(first.Feed(line), std::string(line) + "\r\nOK\r\n");
  }
  ASSERT_EQ(first.Feed("AT$S\r"), "AT$S\r\r\nOK\r\n");
  first.Feed("AT$N9=1\r");  // changed after storing: not kept

  const auto loaded = LoadState(path_);
  ASSERT_TRUE(loaded.has_value());
  AtInterpreter second(*loaded);
  // Compared with the stored copy, because the live model of the first adapter has moved on to
  // AT$N9=1.
  EXPECT_EQ(second.Model(), first.Stored());
  // ATZ takes the first adapter back to its stored settings. The 10 characters cut off are its
  // echo, "ATZ" and a return, and the six of its OK answer.
  EXPECT_EQ(second.Feed("AT$N\r"), first.Feed("ATZ\rAT$N\r").substr(10));
  EXPECT_EQ(second.Model().dataPort.noTrafficMinutes, 10);
  EXPECT_EQ(second.Model().phoneBook[7], (Address{"555", "1"}));
  EXPECT_EQ(second.Model().calls.totalCharge, "0");
}

TEST_F(StateFileTest, EveryFieldSurvivesTheRoundTrip) {
  AdapterModel model = AdapterModel::FactoryDefaults();
  model.separator = ';';
  model.speed = 57600;
  model.echo = false;
  model.quiet = true;
  model.verbose = false;
  model.erMode = 1;
  // Filled in by position, so a member added in the middle shifts the values after it. A member
  // missing from the file loads as its factory value, so a lost field shows up only if its value
  // here is a different one.
  model.dataPort = {false, 3, true, false, false, 7, true, false, 0, 9};
  model.multilinkSettings = {true, 60, 10, 90, 40};
  model.calls = {"1", "2", 34, {"5", "6"}, {"7", ""}, {}};
  model.ownAddress = {};
  // An address with just one half filled must come back as it was, like the empty one above.
  model.phoneBook[9] = {"", "8"};
  ASSERT_TRUE(SaveState(path_, model));
  EXPECT_EQ(LoadState(path_), model);
}

TEST_F(StateFileTest, MissingMembersKeepFactoryValuesAndBrokenFilesAreReported) {
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(path_) << R"({"dataPort": {"noTrafficMinutes": 4}})";
  AdapterModel expected = AdapterModel::FactoryDefaults();
  expected.dataPort.noTrafficMinutes = 4;
  EXPECT_EQ(LoadState(path_), expected);

  std::ofstream(path_) << R"({"erMode": "two"})";
  std::string error;
  EXPECT_EQ(LoadState(path_, &error), std::nullopt);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(LoadState((dir_ / "missing.json").string()), std::nullopt);
}

TEST_F(StateFileTest, ValuesTheAdapterCannotHoldAreRefusedByKey) {
  // The error names the key by its path, with list entries counted from 0: phoneBook.1 is the
  // second entry. The cases cover wrong types, values out of range and numbers too large for an
  // integer, which must not wrap into something valid. A line break in firmwareVersion would put a
  // false OK line into the answer to ATI3.
  struct Case {
    const char* json;
    const char* named;  // in the error
  } cases[] = {
      {R"({"speed": 12345})", "speed"},
      {R"({"speed": 18446744073709551615})", "speed"},
      {R"({"dataPort": {"noTrafficMinutes": 1e300}})", "dataPort.noTrafficMinutes"},
      {R"({"dataPort": {"noTrafficMinutes": 61}})", "dataPort.noTrafficMinutes"},
      {R"({"multilink": {"linkAddDetectSeconds": 25}})", "multilink.linkAddDetectSeconds"},
      {R"({"dataPort": {"callback": 1}})", "dataPort.callback"},
      {R"({"erMode": -1})", "erMode"},
      {R"({"dataPort": 5})", "dataPort"},
      {R"({"calls": {"lastCause": 128}})", "calls.lastCause"},
      {R"({"calls": {"lastCharge": "12a"}})", "calls.lastCharge"},
      {R"({"firmwareVersion": "1.10\r\nOK"})", "firmwareVersion"},
      {R"({"separator": "ab"})", "separator"},
      {R"({"ownAddress": {"number": 312345678}})", "ownAddress.number"},
      {R"({"phoneBook": [{}, {"number": "1=2"}]})", "phoneBook.1"},
      {R"({"phoneBook": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})", "phoneBook"},
      {R"([1, 2])", "JSON object"},
  };
  for (const Case& c : cases) {
    std::ofstream(path_, std::ios::trunc) << c.json;
    std::string error;
    EXPECT_EQ(LoadState(path_, &error), std::nullopt) << c.json;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.json << " gave: " << error;
  }
}

TEST_F(StateFileTest, APathThatIsNoRegularFileIsRefusedWithoutBlocking) {
  // Opening a pipe for reading normally waits for a writer. None exists here, so a plain open
  // would hang the test.
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {dir_.string(), fifo}) {
    std::string error;
    EXPECT_EQ(LoadState(path, &error), std::nullopt) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST_F(StateFileTest, StoreFailsWithErrorWhenTheFileCannotBeWritten) {
  AtInterpreter adapter;
  // The parent folder is missing and is not created, so the write fails and AT$S has to say so.
  adapter.SetStateFile((dir_ / "no-such-dir" / "state.json").string());
  EXPECT_EQ(adapter.Feed("AT$S\r"), "AT$S\r\r\nERROR\r\n");
}

}  // namespace
}  // namespace ta::sim
