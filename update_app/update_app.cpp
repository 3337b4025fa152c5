#include "update_app/update_app.h"

#include <QApplication>

#include "desktop/port_name.h"
#include "desktop/program_identity.h"
#include "desktop/settings_store.h"
#include "desktop/single_instance.h"
#include "desktop/termination_watcher.h"
#include "update_app/port_globals.h"
#include "update_app/update_main_dlg.h"

namespace ta {

CUpdateApp::CUpdateApp(std::chrono::milliseconds tickPeriod) : tickPeriod_(tickPeriod) {
  closer_.callOnTimeout([] { CloseOpenDialogs(); });
}

int CUpdateApp::Run() {
  endedFromOutside_ = false;
  const SingleInstanceLock instance(ProgramBaseName());
  if (!instance.Acquired()) return 0;  // another copy runs: end silently

  SettingsStore settings;
  g_portName = PortNameFromSetting(settings.Port());
  {
    CUpdateMainDlg main(tickPeriod_);
    main.exec();
  }
  closer_.stop();
  if (!endedFromOutside_) settings.SetPort(g_portName);
  return 0;
}

void CUpdateApp::EndFromOutside() {
  endedFromOutside_ = true;
  CloseOpenDialogs();
  // A step that was waiting on the adapter goes on when the wait ends and may
  // still open a message box: close that too.
  closer_.start(50);
}

}  // namespace ta
