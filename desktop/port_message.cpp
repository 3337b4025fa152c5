#include "desktop/port_message.h"

#include <QFile>
#include <cerrno>

#include "desktop/port_name.h"

namespace ta {

namespace {

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The second line, naming `device`: the device path, or the port name when it maps to none.
QString Reason(const PortFailure& failure, const QString& device) {
  if (failure.devicePath.empty()) {
    return QStringLiteral("（%1 に対応するデバイスがありません。）").arg(device);
  }
  if (failure.opened) {
    return QStringLiteral(
               "（%1 は開けましたが、どの通信速度でもＫＯＲＶＩＡＸ－７が応答しません。）")
        .arg(device);
  }
  switch (failure.openError) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:  // a port without its hardware, or a USB adapter just pulled
      return QStringLiteral("（%1 がありません。）").arg(device);
    case EBUSY:
    case EAGAIN:
      return QStringLiteral("（%1 はほかのプログラムが使用中です。）").arg(device);
    case EACCES:
    case EPERM:
      // The usual reason on Linux, and one the user can put right: the hint
      // on a line of its own, too long to share one.
      return QStringLiteral(
                 "（%1 を使う権限がありません。\n"
                 "ユーザーを dialout グループに加え、ログインし直してください。）")
          .arg(device);
    case ENOTTY:
      return QStringLiteral("（%1 はシリアルポートではありません。）").arg(device);
    default:
      return QStringLiteral("（%1 を開けません：%2）").arg(device, Utf8(failure.openErrorText));
  }
}

}  // namespace

QString PortOpenFailureMessage(const PortFailure& failure) {
  const QString device = failure.devicePath.empty()
                             ? Utf8(failure.portName)
                             : QFile::decodeName(QByteArray::fromStdString(failure.devicePath));
  return QStringLiteral("COMポート") + Utf8(PortDigit(failure.portName)) +
         QStringLiteral("がオープンできません。\n") + Reason(failure, device);
}

}  // namespace ta
