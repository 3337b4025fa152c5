#include "config_app/config_app.h"

#include <QApplication>

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/port_globals.h"
#include "config_app/port_select_dlg.h"
#include "desktop/data_path.h"
#include "desktop/message_box.h"
#include "desktop/port_message.h"
#include "desktop/port_name.h"
#include "desktop/program_identity.h"
#include "desktop/settings_store.h"
#include "desktop/single_instance.h"
#include "desktop/startup_notice.h"
#include "desktop/termination_watcher.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta {

CConfigApp::CConfigApp(HelpLauncher help) : help_(std::move(help)) {
  closer_.callOnTimeout([] { CloseOpenDialogs(); });
}

QString CConfigApp::HelpFilePath() {
  return ProgramDataFile(QStringLiteral("taconfigﾍﾙﾌﾟ.html"));
}

int CConfigApp::Run() {
  endedFromOutside_ = false;
  const SingleInstanceLock instance(ProgramBaseName());
  if (!instance.Acquired()) return 0;  // another copy runs: end silently

  SettingsStore settings;
  g_portName = PortNameFromSetting(settings.Port());
  ConnectAndRun();
  closer_.stop();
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
    ShowMessage(nullptr, PortOpenFailureMessage(PortDigit(g_portName), PortLastError().code),
                QMessageBox::Warning);
    if (endedFromOutside_) return;
    CPortSelectDlg portSelect;
    if (portSelect.exec() != QDialog::Accepted || endedFromOutside_) return;
  }
}

void CConfigApp::EndFromOutside() {
  endedFromOutside_ = true;
  CloseOpenDialogs();
  // A step that was waiting on the adapter goes on when the wait ends and may
  // still open a message box: close that too.
  closer_.start(50);
}

}  // namespace ta
