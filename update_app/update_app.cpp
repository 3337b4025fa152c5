/*
 * Runs the main window modally, handing it the tick period that later paces the transfer.
 */
#include "update_app/update_app.h"

#include "update_app/update_main_dlg.h"

namespace ta {

CUpdateApp::CUpdateApp(ProgramHost& host, std::chrono::milliseconds tickPeriod)
    : ProgramShell(host), tickPeriod_(tickPeriod) {}

void CUpdateApp::RunWindows() {
  CUpdateMainDlg main(Host(), tickPeriod_);
  main.DoModal();
}

}  // namespace ta
