#include "serial/ports_conf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ta {
namespace {

TEST(IniText, ValueIsFoundInItsSectionOnly) {
  const std::string text =
      "; taken from the old machine\n[Other]\nCOM1=/dev/wrong\n[Ports]\n# USB\n COM1 = "
      "\"/dev/ttyUSB0\" \r\nCOM2=\n";
  EXPECT_EQ(IniValue(text, "Ports", "COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(IniValue(text, "Ports", "COM2"), "");
  EXPECT_EQ(IniValue(text, "Ports", "COM3"), std::nullopt);
  EXPECT_EQ(IniValue(text, "Setting", "COM1"), std::nullopt);
}

TEST(IniText, ReadAsQSettingsReadsThem) {
  struct Case {
    const char* text;
    std::optional<std::string> com1;
  };
  const Case cases[] = {
      {"[Ports]\r\n  COM1 =  /dev/ttyUSB0  \r\n", "/dev/ttyUSB0"},
      {"\xEF\xBB\xBF[Ports]\nCOM1=/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"[ Ports ]\n; a comment\n# another\nCOM1=/dev/a ; my adapter\n", "/dev/a"},
      {"[Ports]\nCOM1=\"/dev/serial/by-id/a;b\"\n", "/dev/serial/by-id/a;b"},
      {"[Ports]\nCOM1=/dev/first\nCOM1=/dev/second\n", "/dev/second"},
      {"[Ports]\nCOM10=/dev/x\nCOM2=/dev/y\ncom1=/dev/z\nCOM1\n", std::nullopt},
      {"COM1=/dev/outside\n[Other]\nCOM1=/dev/other\n", std::nullopt},
      {"[Ports]\nCOM1=/dev/in\n[Other]\nCOM1=/dev/other\n", "/dev/in"},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(IniValue(c.text, "Ports", "COM1"), c.com1) << c.text;
  EXPECT_EQ(IniValue("[Ports]\nCOMＸ=/dev/wide\n", "Ports", "COMＸ"), "/dev/wide");
}

TEST(IniText, SettingAValueKeepsEveryOtherLine) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", "[Ports]\nCOM2=/dev/x\n"},
      {"; mine\n[Ports]\nCOM1=/dev/a\n\n[Later]\nk=v\n",
       "; mine\n[Ports]\nCOM1=/dev/a\nCOM2=/dev/x\n\n[Later]\nk=v\n"},
      {"[Ports]\n# keep\nCOM2=/dev/old\nCOM3=/dev/c",
       "[Ports]\n# keep\nCOM2=/dev/x\nCOM3=/dev/c\n"},
      {"[Ports]\n", "[Ports]\nCOM2=/dev/x\n"},
      {"[Setting]\nPort=COM1\n", "[Setting]\nPort=COM1\n\n[Ports]\nCOM2=/dev/x\n"},
      // The line a reader takes is the one replaced.
      {"[Ports]\nCOM2=/dev/a\nCOM2=/dev/b\n", "[Ports]\nCOM2=/dev/a\nCOM2=/dev/x\n"},
  };
  for (const Case& c : cases) {
    const std::string after = WithIniValue(c.before, "Ports", "COM2", "/dev/x");
    EXPECT_EQ(after, c.after) << c.before;
    EXPECT_EQ(IniValue(after, "Ports", "COM2"), "/dev/x");
  }
}

TEST(IniText, ValuesThatWouldBeCutAreWrittenQuoted) {
  for (const char* value : {"/dev/serial/by-id/a;b", "/dev/x#1", " /dev/lead"}) {
    EXPECT_EQ(IniValue(WithIniValue("", "Ports", "COM1", value), "Ports", "COM1"), value);
  }
}

TEST(PortMapping, BareNamesMeanDevAndOtherRelativePathsAreRefused) {
  EXPECT_EQ(DeviceFromMapping("/dev/ttyUSB0").path, "/dev/ttyUSB0");
  EXPECT_EQ(DeviceFromMapping("ttyUSB0").path, "/dev/ttyUSB0");
  for (const char* refused : {"dev/ttyUSB0", "./ttyUSB0", "..", ""}) {
    const DevicePath device = DeviceFromMapping(refused);
    EXPECT_TRUE(device.path.empty()) << refused;
    EXPECT_FALSE(device.error.empty()) << refused;
  }
}

class PortsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("ports-conf-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PortsFileTest, AtomicWriteCreatesTheFoldersAndReadsBack) {
  const std::string path = (folder_ / "a/ZEL/ports.conf").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "[Ports]\nCOM1=/dev/ttyUSB0\n", error)) << error;
  std::string text;
  ASSERT_EQ(ReadRegularFile(path, text, error), FileRead::kRead);
  EXPECT_EQ(LookUpPort("COM1", path).device, "/dev/ttyUSB0");
  EXPECT_EQ(LookUpPort("COM2", path).device, "/dev/ttyS1");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "a/ZEL"),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
}

TEST_F(PortsFileTest, AFifoInPlaceOfTheFileIsIgnoredWithAWarningAndNotWaitedOn) {
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "ports.conf").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string text;
  std::string error;
  EXPECT_EQ(ReadRegularFile(path, text, error), FileRead::kNotRegular);
  const PortLookup lookup = LookUpPort("COM1", path);
  EXPECT_EQ(lookup.device, "/dev/ttyS0");
  EXPECT_NE(lookup.warning.find("not a regular file"), std::string::npos) << lookup.warning;
  EXPECT_FALSE(WriteFileAtomically(path, "[Ports]\n", error));
}

TEST_F(PortsFileTest, ARelativeMappingIsRefusedWithTheLineNamed) {
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "ports.conf").string();
  std::ofstream(path) << "[Ports]\nCOM1=dev/ttyUSB0\nCOM2=ttyACM0\n";
  const PortLookup refused = LookUpPort("COM1", path);
  EXPECT_TRUE(refused.device.empty());
  EXPECT_NE(refused.error.find("COM1: \"dev/ttyUSB0\" is a relative path"), std::string::npos)
      << refused.error;
  EXPECT_EQ(LookUpPort("COM2", path).device, "/dev/ttyACM0");
  EXPECT_EQ(LookUpPort("/dev/ttyUSB3", path).device, "/dev/ttyUSB3");
  EXPECT_FALSE(LookUpPort("COM0", path).error.empty());
}

}  // namespace
}  // namespace ta
