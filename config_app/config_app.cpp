#include "config_app/config_app.h"

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/port_select_dlg.h"
#include "desktop/data_path.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_warning.h"
#include "desktop/startup_notice.h"
#include "desktop/ui_language.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta {

CConfigApp::CConfigApp(ProgramHost& host, HelpLauncher help)
    : ProgramShell(host), help_(std::move(help)) {}

QString CConfigApp::HelpFilePath() {
  const bool english = ShownUiLanguage() == UiLanguage::kEnglish;
  return ProgramDataFile(english ? QStringLiteral("taconfig-help.html")
                                 : QStringLiteral("taconfigﾍﾙﾌﾟ.html"));
}

void CConfigApp::RunWindows() {
  for (;;) {
    int result = kNoAdapter;
    {
      CStartupNoticeDlg notice(ConfigNoticeTemplate());
      notice.SetText(StartupNoticeText(Host()));
      result = ConnectDevice(g_portName);
    }
    if (EndedFromOutside()) {
      PortClose();
      return;
    }
    if (result == kConnected) {
      CConfigMainDlg main(help_);
      main.exec();
      PortClose();
      return;
    }
    ShowPortWarning(Host(), nullptr);
    if (EndedFromOutside()) return;
    CPortSelectDlg portSelect;
    if (portSelect.exec() != QDialog::Accepted || EndedFromOutside()) return;
  }
}

}  // namespace ta
