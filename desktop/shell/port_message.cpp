/*
 * Composes the warning text from translated pieces; nothing is shown here.
 */
#include "desktop/shell/port_message.h"

#include <cerrno>

#include "desktop/host/dialog_host.h"

namespace ta {

std::string WithArgument(std::string text, std::string_view value) {
  const std::size_t at = text.find("%1");
  // Replaces the two characters of "%1"; a text without the marker comes back unchanged.
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::string PortOpenFailureMessage(const DialogHost& host, std::string_view portNumber,
                                   int openError) {
  // The text is translated with its marker still in it, so one translation entry serves every port
  // number.
  std::string text =
      WithArgument(host.Translate("PortMessage", "COMポート%1がオープンできません。"), portNumber);
  if (openError == EACCES) {
    // The usual reason on Linux, and one the user can put right.
    text += host.Translate("PortMessage",
                           "\n（ポートを使う権限がありません。ユーザーを dialout グループに加え、"
                           "ログインし直してください。）");
  }
  return text;
}

}  // namespace ta
