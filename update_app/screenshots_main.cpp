// taupdate-screenshots DIR: opens each of taupdate's four windows in turn and
// saves one PNG per window into DIR (scripts/demo taupdate --screenshots DIR).
// Nothing is sent to any adapter: the progress window is shown with its timer
// held back and its bar part-way.
#include <QApplication>
#include <chrono>

#include "desktop/qt/desktop_setup.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/window_screenshot.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/startup_notice_template.h"
#include "firmware/firmware_image.h"
#include "update_app/update_about_dlg.h"
#include "update_app/update_icon.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_progress_dlg.h"
#include "update_app/update_templates.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::ScreenshotFolder folder(QStringLiteral("taupdate-"));
  if (const int failed = folder.Open(argc, argv)) return failed;
  ta::SetUpDesktop(application, ta::UpdateAppIcon());
  ta::QtProgramHost host(ta::UpdateAppIcon());

  ta::g_portName = "COM1";
  bool ok = true;
  ta::CUpdateMainDlg mainLogic(host);
  const auto main = host.BuildWindow(mainLogic);
  ok &= folder.Save(*main, QStringLiteral("1-main"));
  {
    ta::CUpdateAboutDlg aboutLogic(host);
    const auto about = host.BuildWindow(aboutLogic, main.get());
    ok &= folder.Save(*about, QStringLiteral("2-about"));
  }
  {
    const auto notice = host.ShowNotice(ta::UpdateNoticeTemplate(), ta::kNoticeTextId);
    notice->SetText(ta::StartupNoticeText(host));
    ok &= folder.Save(dynamic_cast<QWidget&>(*notice), QStringLiteral("3-startup-notice"));
  }
  {
    ta::CUpdateProgressDlg progressLogic(host, std::chrono::hours(24));
    const auto progress = host.BuildWindow(progressLogic, main.get());
    progress->show();  // starts the (held back) timer and empties the bar
    progress->SetProgressRange(ta::kIdProgressBar, 0, static_cast<int>(ta::kFirmwareImageLength));
    progress->SetProgressPosition(ta::kIdProgressBar, 12000);
    ok &= folder.Save(*progress, QStringLiteral("4-progress"));
  }
  return ok ? 0 : 1;
}
