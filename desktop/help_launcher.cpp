/*
 * Hands the guide to an opener as a local file URL; a missing file and a refused opening end in
 * the same warning.
 */
#include "desktop/help_launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

#include "desktop/message_box.h"

namespace ta {

QString HelpFailureMessage() {
  return QCoreApplication::translate("HelpLauncher", "ﾍﾙﾌﾟの起動に失敗しました。");
}

HelpLauncher::HelpLauncher(QString helpFile, Opener opener)
    : helpFile_(std::move(helpFile)), opener_(std::move(opener)) {
  // Calling an empty std::function throws, so the default goes in here and Open calls opener_
  // unchecked.
  if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool HelpLauncher::Open(QWidget* parent) const {
  // A viewer may report success for a missing file, so look first.
  const bool opened = QFileInfo(helpFile_).isFile() && opener_(QUrl::fromLocalFile(helpFile_));
  if (!opened) ShowMessage(parent, HelpFailureMessage(), QMessageBox::Warning);
  return opened;
}

}  // namespace ta
