#include "serial/ports_conf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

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
      // A byte order mark stays ahead of the section it would otherwise hide.
      {"\xEF\xBB\xBF[Ports]\nCOM1=/dev/a\n", "\xEF\xBB\xBF[Ports]\nCOM1=/dev/a\nCOM2=/dev/x\n"},
      {"\xEF\xBB\xBF[Ports]\nCOM2=/dev/a\n", "\xEF\xBB\xBF[Ports]\nCOM2=/dev/x\n"},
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
  static FileChange WithCom1(std::string device) {
    return [device](std::string_view text) { return WithIniValue(text, "Ports", "COM1", device); };
  }
  static std::filesystem::perms Perms(unsigned mode) {
    return static_cast<std::filesystem::perms>(mode);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("ports-conf-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PortsFileTest, AUserFileChangeCreatesItsFoldersAndLeavesNoTemporaryFile) {
  const std::string path = (folder_ / "a/ZEL/ports.conf").string();
  std::string error;
  ASSERT_TRUE(UpdateUserFile(path, WithCom1("/dev/ttyUSB0"), error)) << error;
  EXPECT_EQ(LookUpPort("COM1", path).device, "/dev/ttyUSB0");
  EXPECT_EQ(LookUpPort("COM2", path).device, "/dev/ttyS1");
  EXPECT_EQ(std::filesystem::status(path).permissions(), Perms(0644));
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "a/ZEL")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "ports.conf" || name == "ports.conf.lock") << name;
  }
}

// A file the user names (a backup) is never given folders that do not exist.
TEST_F(PortsFileTest, AnAtomicWriteNeedsItsFolderAndReplacesALinkInsteadOfFollowingIt) {
  std::string error;
  const std::string typo = (folder_ / "bakcups/x7.json").string();
  EXPECT_FALSE(WriteFileAtomically(typo, "{}", 0600, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "bakcups"));

  std::filesystem::create_directories(folder_);
  const auto elsewhere = folder_ / "elsewhere.json";
  std::ofstream(elsewhere) << "keep";
  std::filesystem::create_symlink(elsewhere, folder_ / "link.json");
  ASSERT_TRUE(WriteFileAtomically((folder_ / "link.json").string(), "{}", 0600, error)) << error;
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "link.json"));
  EXPECT_EQ(Read(elsewhere), "keep");
}

// Two programs changing the file at once: each change is made on what the other left.
TEST_F(PortsFileTest, ConcurrentChangesLoseNothing) {
  const std::string path = (folder_ / "ZEL/ports.conf").string();
  constexpr int kWriters = 4;
  constexpr int kEach = 15;
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) {
        std::string error;
        const std::string key = std::to_string(w * 100 + i);
        const auto add = [&](std::string_view text) {
          return WithIniValue(text, "Ports", key, "/dev/x");
        };
        if (!UpdateUserFile(path, add, error)) ++failures;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(IniEntries(Read(path), "Ports").size(), std::size_t{kWriters * kEach});
}

TEST_F(PortsFileTest, ALinkIsWrittenThroughAndTheModeIsKept) {
  std::filesystem::create_directories(folder_ / "dotfiles");
  std::filesystem::create_directories(folder_ / "ZEL");
  const auto target = folder_ / "dotfiles/ports.conf";
  std::ofstream(target) << "; mine\n[Ports]\n";
  std::filesystem::permissions(target, Perms(0640));
  const auto link = folder_ / "ZEL/ports.conf";
  std::filesystem::create_symlink(target, link);
  std::string error;
  ASSERT_TRUE(UpdateUserFile(link.string(), WithCom1("/dev/ttyUSB0"), error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(target), "; mine\n[Ports]\nCOM1=/dev/ttyUSB0\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), Perms(0640));

  std::filesystem::remove(target);
  EXPECT_FALSE(UpdateUserFile(link.string(), WithCom1("/dev/ttyUSB1"), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST_F(PortsFileTest, AReadOnlyFileIsLeftAsItIs) {
  std::filesystem::create_directories(folder_);
  const auto path = folder_ / "ports.conf";
  std::ofstream(path) << "[Ports]\n";
  std::filesystem::permissions(path, Perms(0444));
  std::string error;
  EXPECT_FALSE(UpdateUserFile(path.string(), WithCom1("/dev/ttyUSB0"), error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(Read(path), "[Ports]\n");
  EXPECT_EQ(std::filesystem::status(path).permissions(), Perms(0444));
}

TEST_F(PortsFileTest, AnOversizedFileIsLeftAloneUnlessItIsACache) {
  std::filesystem::create_directories(folder_);
  const auto path = folder_ / "big.conf";
  std::ofstream(path) << std::string(kLargestSmallFile + 1, '#');
  std::string error;
  EXPECT_FALSE(UpdateUserFile(path.string(), WithCom1("/dev/a"), error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  ASSERT_TRUE(UpdateUserFile(path.string(), WithCom1("/dev/a"), error, WhenTooLarge::kStartAfresh))
      << error;
  EXPECT_EQ(Read(path), "[Ports]\nCOM1=/dev/a\n");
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
  EXPECT_FALSE(WriteFileAtomically(path, "[Ports]\n", 0644, error));
  EXPECT_FALSE(UpdateUserFile(path, WithCom1("/dev/a"), error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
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

// COM1 to COM9 only, as the programs offer them: the file cannot add a tenth.
TEST_F(PortsFileTest, OnlyComOneToNineArePortNames) {
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "ports.conf").string();
  std::ofstream(path) << "[Ports]\nCOM10=/dev/ttyUSB0\nCOM0=/dev/ttyUSB1\nCOM9=/dev/ttyUSB2\n";
  for (const char* name : {"COM0", "COM10", "COM99", "COM01", "COMX"}) {
    const PortLookup lookup = LookUpPort(name, path);
    EXPECT_EQ(lookup.device, "") << name;
    EXPECT_NE(lookup.error.find("COM1 to COM9"), std::string::npos) << name << ": " << lookup.error;
  }
  EXPECT_EQ(LookUpPort("COM9", path).device, "/dev/ttyUSB2");
  EXPECT_EQ(LookUpPort("COM8", path).device, "/dev/ttyS7");
}

}  // namespace
}  // namespace ta
