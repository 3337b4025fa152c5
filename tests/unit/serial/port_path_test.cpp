/*
 * Runs tables of port names through the path functions and compares each result with the expected
 * string. PosixPortPath, WindowsPortPath and ComName are plain calls checked on every build, while
 * DefaultPortPath is checked only against the rule of the platform being compiled for. An empty
 * path is the expected answer for a name the rule does not accept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "serial/channel.h"
#include "serial/port_path.h"

namespace ta {
namespace {

// The POSIX number is one lower than the COM number, so COM1 gives ttyS0 and COM9 gives ttyS8.
// COM10 has a Windows path but no POSIX one.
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
      {"com3", "/dev/ttyS2", "\\\\.\\COM3"},
      {"Com9", "/dev/ttyS8", "\\\\.\\COM9"},
      {"com10", "", "\\\\.\\COM10"},
      {"comedi0", "", ""},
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

// COM in any case and digits alone is a COM name, in capitals; whether the
// port exists is for the platform's rule.
TEST(PortPath, ComNamesInAnyCase) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"com1", "COM1"},
      {"cOm12", "COM12"},
      {"COM0", "COM0"},
      {"COM", std::nullopt},
      {"com1x", std::nullopt},
      {"comedi0", std::nullopt},
      {"/dev/com1", std::nullopt},
  };
  for (const auto& [name, com] : cases) EXPECT_EQ(ComName(name), com) << name;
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
  // COM2 is the second port and ttyS counts from zero, hence ttyS1.
  EXPECT_EQ(DefaultPortPath("COM2"), "/dev/ttyS1");
#endif
}

}  // namespace
}  // namespace ta
