/*
 * Tries to connect until it succeeds, the user gives up or the program is ended from outside; each
 * try reads g_portName anew.
 */
#include "config_app/config_app.h"

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/port_select_dlg.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_warning.h"
#include "desktop/shell/startup_notice_template.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace ta {

CConfigApp::CConfigApp(ProgramHost& host) : ProgramShell(host) {}

void CConfigApp::RunWindows() {
  for (;;) {
    int result = kNoAdapter;
    {
      // The notice belongs to this block, so it is released before another window opens.
      const auto notice = Host().ShowNotice(ConfigNoticeTemplate(), kNoticeTextId);
      notice->SetText(StartupNoticeText(Host()));
      result = ConnectDevice(g_portName);
    }
    // The end may arrive after the port was opened, so it is closed whatever the result.
    if (EndedFromOutside()) {
      PortClose();
      return;
    }
    if (result == kConnected) {
      CConfigMainDlg main(Host());
      main.DoModal();
      PortClose();
      return;
    }
    ShowPortWarning(Host(), nullptr);
    if (EndedFromOutside()) return;
    CPortSelectDlg portSelect(Host());
    if (portSelect.DoModal() != kIdOk || EndedFromOutside()) return;
  }
}

}  // namespace ta
