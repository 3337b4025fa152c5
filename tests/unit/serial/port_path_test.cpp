#include <gtest/gtest.h>

#include <string>

#include "serial/channel.h"
#include "serial/port_path.h"

namespace ta {
namespace {

TEST(PortPath, EachPlatformsRule) {
  struct Case {
    std::string name;
    std::string posix;
    std::string windows;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0", "\\\\.\\COM1"},
      {"COM9", "/dev/ttyS8", "\\\\.\\COM9"},
      {"COM10", "", "\\\\.\\COM10"},
      {"COM30", "", "\\\\.\\COM30"},
      {"com3", "", "\\\\.\\COM3"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0", ""},
      {"\\\\.\\CNCA0", "", "\\\\.\\CNCA0"},
      {"COMX", "", ""},
      {"COM0", "", ""},
      {"COM01", "", ""},
      {"COM-1", "", ""},
      {"COM1 ", "", ""},
      {"COM", "", ""},
      {"ttyS0", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PosixPortPath(c.name), c.posix) << c.name;
    EXPECT_EQ(WindowsPortPath(c.name), c.windows) << c.name;
  }
}

TEST(PortPath, TheChannelFollowsItsPlatformsRule) {
#ifdef _WIN32
  EXPECT_EQ(DefaultPortPath("COM12"), "\\\\.\\COM12");
  EXPECT_EQ(DefaultPortPath("COM2"), "\\\\.\\COM2");
#elif defined(__EMSCRIPTEN__)
  // The page's port stands for the names the programs offer.
  EXPECT_EQ(DefaultPortPath("COM2"), "COM2");
  EXPECT_EQ(DefaultPortPath("COM10"), "");
  EXPECT_EQ(DefaultPortPath("/dev/ttyS1"), "");
#else
  EXPECT_EQ(DefaultPortPath("COM2"), "/dev/ttyS1");
#endif
}

}  // namespace
}  // namespace ta
