#include "desktop/qt/help.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "desktop/host/help_failure.h"
#include "desktop/qt/desktop_viewer.h"
#include "desktop/qt/help_viewer.h"
#include "desktop/qt/message_box.h"

namespace ta {

QString HelpFailureMessage() {
  return QCoreApplication::translate(kHelpFailureContext, kHelpFailureText);
}

HelpLauncher::HelpLauncher(QString helpFile, Opener opener)
    : helpFile_(std::move(helpFile)), opener_(std::move(opener)) {
  if (!opener_) opener_ = OpenInDesktopViewer;
}

bool HelpLauncher::Open(QWidget* parent) const {
  // A viewer may report success for a missing file, so look first.
  if (!QFileInfo(helpFile_).isFile()) {
    ShowMessage(parent, HelpFailureMessage(), QMessageBox::Warning);
    return false;
  }
  // The desktop may fail after the window that asked has gone.
  const QPointer<QWidget> over(parent);
  opener_(QUrl::fromLocalFile(helpFile_), [file = helpFile_, viewer = viewer_, over] {
    // A failure told while the program ends has no windows left to show in.
    if (QCoreApplication::closingDown()) return;
    if (!*viewer) *viewer = new HelpViewer(file, over);
    (*viewer)->show();
    (*viewer)->raise();
    (*viewer)->activateWindow();
  });
  return true;
}

}  // namespace ta
