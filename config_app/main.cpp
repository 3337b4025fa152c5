// taconfig: the KORVIA X-7 settings utility.
#include <QApplication>

#include "config_app/app_icon.h"
#include "config_app/config_app.h"
#include "desktop/desktop_setup.h"
#include "desktop/termination_watcher.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::SetUpDesktop(application);
  QApplication::setWindowIcon(ta::ConfigAppIcon());
  ta::CConfigApp configApp{ta::HelpLauncher(ta::CConfigApp::HelpFilePath())};
  ta::TerminationWatcher termination;
  QObject::connect(&termination, &ta::TerminationWatcher::Requested,
                   [&configApp] { configApp.EndFromOutside(); });
  // The whole run happens here; no event loop follows it.
  return configApp.Run();
}
