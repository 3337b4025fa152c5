#include "desktop/port_message.h"

#include <cerrno>

namespace ta {

QString PortOpenFailureMessage(std::string_view portDigit, int openError) {
  QString text = QStringLiteral("COMポート") +
                 QString::fromUtf8(portDigit.data(), static_cast<qsizetype>(portDigit.size())) +
                 QStringLiteral("がオープンできません。");
  if (openError == EACCES) {
    // The usual reason on Linux, and one the user can put right.
    text += QStringLiteral(
        "\n（ポートを使う権限がありません。ユーザーを dialout グループに加え、"
        "ログインし直してください。）");
  }
  return text;
}

}  // namespace ta
