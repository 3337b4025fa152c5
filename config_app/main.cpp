// taconfig: the KORVIA X-7 settings utility.
#include <QApplication>

#include "config_app/app_icon.h"
#include "config_app/config_app.h"
#include "config_app/config_help.h"
#include "desktop/qt/desktop_setup.h"
#include "desktop/qt/program_host.h"
#include "desktop/shell/program_shell.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::SetUpDesktop(application, ta::ConfigAppIcon());
  ta::QtProgramHost host(ta::ConfigAppIcon());
  host.SetHelp(ta::HelpLauncher(ta::ConfigHelpFilePath()));
  ta::CConfigApp configApp(host);
  // The whole run happens here; no event loop follows it.
  return ta::RunEndingOnRequest(configApp);
}
