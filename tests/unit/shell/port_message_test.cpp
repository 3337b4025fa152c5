// The port warning, with its hint when the port was refused for lack of permission.
#include <gtest/gtest.h>

#include <cerrno>

#include "desktop/shell/port_message.h"
#include "tests/support/fake_program_host.h"

namespace ta {
namespace {

TEST(PortMessage, DigitAndAHintOnlyForAPermissionRefusal) {
  const test::FakeProgramHost host;
  EXPECT_EQ(PortOpenFailureMessage(host, "3", ENOENT), "COMポート3がオープンできません。");
  EXPECT_EQ(PortOpenFailureMessage(host, "X", 0), "COMポートXがオープンできません。");
  EXPECT_EQ(PortOpenFailureMessage(host, "1", EBUSY), "COMポート1がオープンできません。");
  // A digit as written, whole: a full-width one too.
  EXPECT_EQ(PortOpenFailureMessage(host, "５", 0), "COMポート５がオープンできません。");
  const std::string refused = PortOpenFailureMessage(host, "2", EACCES);
  EXPECT_EQ(refused.rfind("COMポート2がオープンできません。\n", 0), 0u) << refused;
  EXPECT_NE(refused.find("dialout"), std::string::npos);
  EXPECT_NE(refused.find("ログインし直してください"), std::string::npos);
}

TEST(PortMessage, ArgumentTakesTheFirstPlaceholderOnly) {
  EXPECT_EQ(WithArgument("Cannot open port COM%1.", "3"), "Cannot open port COM3.");
  EXPECT_EQ(WithArgument("%1 and %1", "x"), "x and %1");
  EXPECT_EQ(WithArgument("no place", "x"), "no place");
  // The value is not searched again: a "%1" in it stays as it is.
  EXPECT_EQ(WithArgument("COM%1!", "%1"), "COM%1!");
}

}  // namespace
}  // namespace ta
