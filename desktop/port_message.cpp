#include "desktop/port_message.h"

#include <QCoreApplication>
#include <cerrno>

namespace ta {

QString PortOpenFailureMessage(std::string_view portDigit, int openError) {
  QString text =
      QCoreApplication::translate("PortMessage", "COMポート%1がオープンできません。")
          .arg(QString::fromUtf8(portDigit.data(), static_cast<qsizetype>(portDigit.size())));
  if (openError == EACCES) {
    // The usual reason on Linux, and one the user can put right.
    text += QCoreApplication::translate(
        "PortMessage",
        "\n（ポートを使う権限がありません。ユーザーを dialout グループに加え、"
        "ログインし直してください。）");
  }
  return text;
}

}  // namespace ta
