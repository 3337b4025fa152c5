#include "update_app/update_app.h"

#include "update_app/update_main_dlg.h"

namespace ta {

CUpdateApp::CUpdateApp(std::chrono::milliseconds tickPeriod) : tickPeriod_(tickPeriod) {}

void CUpdateApp::RunWindows() {
  CUpdateMainDlg main(tickPeriod_);
  main.exec();
}

}  // namespace ta
