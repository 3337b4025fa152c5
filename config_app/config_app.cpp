#include "config_app/config_app.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <cerrno>
#include <optional>

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/port_globals.h"
#include "config_app/port_select_dlg.h"
#include "desktop/message_box.h"
#include "desktop/port_name.h"
#include "desktop/program_identity.h"
#include "desktop/settings_store.h"
#include "desktop/single_instance.h"
#include "desktop/startup_notice.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta {

namespace {

QString PortMessage() {
  QString text = QStringLiteral("COMポート") + QChar::fromLatin1(PortDigit(g_portName)) +
                 QStringLiteral("がオープンできません。");
  if (PortLastError().code == EACCES) {
    // The usual reason on Linux, and one the user can fix.
    text += QStringLiteral(
        "\n（ポートを使う権限がありません。ユーザーを dialout グループに加え、"
        "ログインし直してください。）");
  }
  return text;
}

}  // namespace

CConfigApp::CConfigApp(HelpLauncher help) : help_(std::move(help)) {}

QString CConfigApp::HelpFilePath() {
  return ProgramDirectory() + QStringLiteral("/taconfigﾍﾙﾌﾟ.html");
}

int CConfigApp::Run() {
  endedFromOutside_ = false;
  const SingleInstanceLock instance(ProgramBaseName());
  if (!instance.Acquired()) return 0;  // another copy runs: end silently

  SettingsStore settings;
  g_portName = PortNameFromSetting(settings.Port());
  ConnectAndRun();
  if (!endedFromOutside_) settings.SetPort(g_portName);
  return 0;
}

void CConfigApp::ConnectAndRun() {
  for (;;) {
    int result = kNoAdapter;
    {
      CStartupNoticeDlg notice(StartupNoticeTemplateOfTaconfig());
      notice.SetText(QStringLiteral("プログラムを起動中です..."));
      result = ConnectDevice(g_portName);
    }
    if (endedFromOutside_) {
      PortClose();
      return;
    }
    if (result == kConnected) {
      CConfigMainDlg main(help_);
      main.exec();
      PortClose();
      return;
    }
    ShowMessage(nullptr, PortMessage(), QMessageBox::Warning);
    if (endedFromOutside_) return;
    CPortSelectDlg portSelect;
    if (portSelect.exec() != QDialog::Accepted || endedFromOutside_) return;
  }
}

void CConfigApp::EndFromOutside() {
  endedFromOutside_ = true;
  // Innermost windows first, so that each modal run returns to a window that is closing too.
  QList<QPointer<QDialog>> open;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
      open.prepend(dialog);
    }
  }
  for (const QPointer<QDialog>& dialog : open) {
    if (dialog) dialog->done(QDialog::Rejected);
  }
}

}  // namespace ta
