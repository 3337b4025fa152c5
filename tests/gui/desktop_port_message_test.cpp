// The port warning, with its hint when the port was refused for lack of permission.
#include <gtest/gtest.h>

#include <cerrno>

#include "desktop/shell/port_message.h"

namespace ta {
namespace {

TEST(PortMessage, DigitAndAHintOnlyForAPermissionRefusal) {
  EXPECT_EQ(PortOpenFailureMessage("3", ENOENT),
            QStringLiteral("COMポート3がオープンできません。"));
  EXPECT_EQ(PortOpenFailureMessage("X", 0), QStringLiteral("COMポートXがオープンできません。"));
  EXPECT_EQ(PortOpenFailureMessage("1", EBUSY), QStringLiteral("COMポート1がオープンできません。"));
  const QString refused = PortOpenFailureMessage("2", EACCES);
  EXPECT_TRUE(refused.startsWith(QStringLiteral("COMポート2がオープンできません。\n")));
  EXPECT_TRUE(refused.contains(QStringLiteral("dialout")));
  EXPECT_TRUE(refused.contains(QStringLiteral("ログインし直してください")));
}

}  // namespace
}  // namespace ta
