// taupdate: loads new firmware into the KORVIA X-7.
#include <QApplication>

#include "desktop/qt/desktop_setup.h"
#include "desktop/qt/program_host.h"
#include "desktop/shell/program_shell.h"
#include "update_app/update_app.h"
#include "update_app/update_icon.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::SetUpDesktop(application, ta::UpdateAppIcon());
  ta::QtProgramHost host(ta::UpdateAppIcon());
  ta::CUpdateApp updateApp(host);
  // The whole run happens here; no event loop follows it.
  return ta::RunEndingOnRequest(updateApp);
}
