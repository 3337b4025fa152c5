// The port warning: the port digit on its first line, and under it the device
// and why it gave no adapter.
#include <gtest/gtest.h>

#include <cerrno>

#include "desktop/port_message.h"

namespace ta {
namespace {

TEST(PortMessage, TheSecondLineNamesTheDeviceAndWhy) {
  struct Case {
    PortFailure failure;
    QString expected;
  };
  const Case cases[] = {
      {{"COM3", "/dev/ttyS2", false, ENOENT, "No such file or directory"},
       QStringLiteral("COMポート3がオープンできません。\n（/dev/ttyS2 がありません。）")},
      {{"COM4", "/dev/ttyS3", false, EIO, "Input/output error"},
       QStringLiteral("COMポート4がオープンできません。\n（/dev/ttyS3 がありません。）")},
      {{"COM1", "/dev/ttyUSB0", false, EBUSY, "Device or resource busy"},
       QStringLiteral(
           "COMポート1がオープンできません。\n（/dev/ttyUSB0 はほかのプログラムが使用中です。）")},
      {{"COM2", "/dev/ttyS1", false, EACCES, "Permission denied"},
       QStringLiteral("COMポート2がオープンできません。\n（/dev/ttyS1 を使う権限がありません。\n"
                      "ユーザーを dialout グループに加え、ログインし直してください。）")},
      {{"COM1", "/dev/ttyACM0", true, 0, ""},
       QStringLiteral("COMポート1がオープンできません。\n（/dev/ttyACM0 は開けましたが、"
                      "どの通信速度でもＫＯＲＶＩＡＸ－７が応答しません。）")},
      {{"COM5", "/home/u/notes.txt", false, ENOTTY, "Inappropriate ioctl for device"},
       QStringLiteral("COMポート5がオープンできません。\n（/home/u/notes.txt "
                      "はシリアルポートではありません。）")},
      {{"COM6", "/dev/ttyS5", false, EMFILE, "Too many open files"},
       QStringLiteral(
           "COMポート6がオープンできません。\n（/dev/ttyS5 を開けません：Too many open files）")},
      // A name that maps to no device: the name itself, as the user wrote it.
      {{"COMＸ", "", false, ENOENT, "no device is configured for COMＸ"},
       QStringLiteral(
           "COMポートＸがオープンできません。\n（COMＸ に対応するデバイスがありません。）")},
      // A device name with a "%" is shown as it is.
      {{"COM7", "/dev/tty%2", false, EMFILE, "x"},
       QStringLiteral("COMポート7がオープンできません。\n（/dev/tty%2 を開けません：x）")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortOpenFailureMessage(c.failure), c.expected) << c.failure.devicePath;
  }
}

}  // namespace
}  // namespace ta
