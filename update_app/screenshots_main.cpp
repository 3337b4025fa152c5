// taupdate-screenshots DIR: opens each of taupdate's four windows in turn and
// saves one PNG per window into DIR (scripts/demo taupdate --screenshots DIR).
// Nothing is sent to any adapter: the progress window is shown with its timer
// held back and its bar part-way.
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <chrono>

#include "desktop/desktop_setup.h"
#include "desktop/shell/port_globals.h"
#include "desktop/startup_notice.h"
#include "desktop/window_screenshot.h"
#include "update_app/firmware_image.h"
#include "update_app/update_about_dlg.h"
#include "update_app/update_icon.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_progress_dlg.h"
#include "update_app/update_templates.h"

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  return ta::SaveWindowScreenshot(
      window, folder.filePath(QStringLiteral("taupdate-") + name + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDir folder;
  if (const int failed = ta::ScreenshotFolderFromArguments(argc, argv, folder)) return failed;
  ta::SetUpDesktop(application, ta::UpdateAppIcon());

  ta::g_portName = "COM1";
  bool ok = true;
  ta::CUpdateMainDlg main;
  ok &= Save(main, folder, QStringLiteral("1-main"));
  {
    ta::CUpdateAboutDlg about(&main);
    ok &= Save(about, folder, QStringLiteral("2-about"));
  }
  {
    ta::CStartupNoticeDlg notice(ta::UpdateNoticeTemplate());
    notice.SetText(QStringLiteral("プログラムを起動中です..."));
    ok &= Save(notice, folder, QStringLiteral("3-startup-notice"));
  }
  {
    ta::CUpdateProgressDlg progress(std::chrono::hours(24), &main);
    progress.show();  // starts the (held back) timer and empties the bar
    progress.ProgressBar()->setRange(0, static_cast<int>(ta::kFirmwareImageLength));
    progress.ProgressBar()->setValue(12000);
    ok &= Save(progress, folder, QStringLiteral("4-progress"));
  }
  return ok ? 0 : 1;
}
