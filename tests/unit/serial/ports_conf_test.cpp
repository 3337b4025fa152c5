// ports.conf, the Linux way of naming ports (Windows needs none).
#include "serial/ports_conf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ta {
namespace {

TEST(PortMapping, BareNamesMeanDevAndOtherRelativePathsAreRefused) {
  EXPECT_EQ(DeviceFromMapping("/dev/ttyUSB0").path, "/dev/ttyUSB0");
  EXPECT_EQ(DeviceFromMapping("ttyUSB0").path, "/dev/ttyUSB0");
  // A relative path with a slash or dots would depend on the current folder, so it is refused with
  // a reason instead of being completed.
  for (const char* refused : {"dev/ttyUSB0", "./ttyUSB0", "..", ""}) {
    const DevicePath device = DeviceFromMapping(refused);
    EXPECT_TRUE(device.path.empty()) << refused;
    EXPECT_FALSE(device.error.empty()) << refused;
  }
}

class PortsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test runs going on at the same time out of each other's folder. The
    // folder is only cleared here; a test that needs it creates it.
    folder_ =
        std::filesystem::temp_directory_path() / ("ports-conf-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PortsFileTest, AFifoInPlaceOfTheFileIsIgnoredWithAWarningAndNotWaitedOn) {
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "ports.conf").string();
  // Opening a FIFO for reading normally blocks until a writer appears, so without a check of the
  // file type this test would hang.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string text;
  std::string error;
  EXPECT_EQ(ReadRegularFile(path, text, error), FileRead::kNotRegular);
  const PortLookup lookup = LookUpPort("COM1", path);
  // An unusable file does not make the port unusable: the built-in rule for COM1 applies, and the
  // warning tells why the file was passed over.
  EXPECT_EQ(lookup.device, "/dev/ttyS0");
  EXPECT_NE(lookup.warning.find("not a regular file"), std::string::npos) << lookup.warning;
  EXPECT_FALSE(WriteFileAtomically(path, "[Ports]\n", 0644, error));
  EXPECT_FALSE(UpdateUserFile(
      path, [](std::string_view) { return std::string("[Ports]\nCOM1=/dev/a\n"); }, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(PortsFileTest, ARelativeMappingIsRefusedWithTheLineNamed) {
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "ports.conf").string();
  std::ofstream(path) << "[Ports]\nCOM1=dev/ttyUSB0\nCOM2=ttyACM0\n";
  const PortLookup refused = LookUpPort("COM1", path);
  // A bad mapping is an error and does not fall back to /dev/ttyS0, which could be a different
  // device from the one the user meant.
  EXPECT_TRUE(refused.device.empty());
  EXPECT_NE(refused.error.find("COM1: \"dev/ttyUSB0\" is a relative path"), std::string::npos)
      << refused.error;
  // The bad line affects its own port only, so COM2 still resolves.
  EXPECT_EQ(LookUpPort("COM2", path).device, "/dev/ttyACM0");
  // A device path given in place of a port name is used as it is, without a mapping.
  EXPECT_EQ(LookUpPort("/dev/ttyUSB3", path).device, "/dev/ttyUSB3");
  EXPECT_FALSE(LookUpPort("COM0", path).error.empty());
}

// COM1 to COM9 only, as the programs offer them: the file cannot add a tenth.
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
  // In any case, as on Windows: com9 is COM9, not a device /dev/com9.
  EXPECT_EQ(LookUpPort("com9", path).device, "/dev/ttyUSB2");
  EXPECT_EQ(LookUpPort("Com8", path).device, "/dev/ttyS7");
  EXPECT_NE(LookUpPort("com10", path).error.find("com10 is not a port name"), std::string::npos);
}

// What goes into ports.conf or tactl.conf must read back as it was written,
// and a line break must not start a line of its own ([Ports] a second time).
TEST(PortMapping, PathsTheFileCannotKeepAreRefused) {
  const std::pair<std::string, bool> cases[] = {
      {"/dev/ttyUSB0", true},     {"/dev/serial/by-id/usb-FTDI_A1 (2)-if00", true},
      {" /dev/lead space", true}, {"/tmp/a;b#c", true},
      {"/tmp/ドライバ", true},    {"/tmp/x\n[Ports]\nCOM1=/dev/x", false},
      {"/tmp/cr\r", false},       {"/tmp/tab\tx", false},
      {"/tmp/del\x7F", false},    {"/tmp/c1\xC2\x9B", false},
      {"/tmp/\"quoted\"", false},
  };
  for (const auto& [path, writable] : cases) {
    EXPECT_EQ(UnwritablePathProblem(path).empty(), writable) << path;
  }
}

}  // namespace
}  // namespace ta
