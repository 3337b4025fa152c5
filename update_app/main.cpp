// taupdate: loads new firmware into the KORVIA X-7.
#include <QApplication>

#include "desktop/desktop_setup.h"
#include "desktop/termination_watcher.h"
#include "update_app/update_app.h"
#include "update_app/update_icon.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::SetUpDesktop(application);
  QApplication::setWindowIcon(ta::UpdateAppIcon());
  ta::CUpdateApp updateApp;
  ta::TerminationWatcher termination;
  QObject::connect(&termination, &ta::TerminationWatcher::Requested,
                   [&updateApp] { updateApp.EndFromOutside(); });
  // The whole run happens here; no event loop follows it.
  return updateApp.Run();
}
