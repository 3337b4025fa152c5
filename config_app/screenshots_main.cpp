// taconfig-screenshots DIR: opens each of taconfig's eight windows in turn
// against the adapter on COM1 and saves one PNG per window into DIR. Used by
// scripts/demo --screenshots to show the windows without anyone at the screen.
#include <QApplication>
#include <QTextStream>

#include "config_app/about_dlg.h"
#include "config_app/app_icon.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_app.h"
#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/phone_book_dlg.h"
#include "config_app/port_select_dlg.h"
#include "desktop/desktop_setup.h"
#include "desktop/help_viewer.h"
#include "desktop/link_idle.h"
#include "desktop/port_resolver.h"
#include "desktop/qt_program_host.h"
#include "desktop/shell/port_globals.h"
#include "desktop/startup_notice.h"
#include "desktop/window_screenshot.h"
#include "serial/channel.h"
#include "serial/handshake.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::ScreenshotFolder folder(QStringLiteral("taconfig-"));
  if (const int failed = folder.Open(argc, argv)) return failed;
  ta::SetUpDesktop(application, ta::ConfigAppIcon());
  ta::InstallPortResolver();
  ta::InstallLinkIdleHook();

  ta::g_portName = "COM1";
  if (ta::ConnectDevice(ta::g_portName) != ta::kConnected) {
    QTextStream(stderr) << "no adapter on COM1" << Qt::endl;
    return 1;
  }
  const ta::HelpLauncher help(ta::CConfigApp::HelpFilePath());
  bool ok = true;
  {
    ta::CPortSelectDlg dialog;
    ok &= folder.Save(dialog, QStringLiteral("1-port-select"));
  }
  {
    ta::CStartupNoticeDlg notice(ta::ConfigNoticeTemplate());
    notice.SetText(ta::StartupNoticeText(ta::QtProgramHost()));
    ok &= folder.Save(notice, QStringLiteral("2-startup-notice"));
  }
  ta::CConfigMainDlg main(help);
  ok &= folder.Save(main, QStringLiteral("3-main"));
  {
    ta::CAboutDlg dialog(&main);
    ok &= folder.Save(dialog, QStringLiteral("4-about"));
  }
  {
    ta::CCallSettingsDlg dialog(&main);
    ok &= folder.Save(dialog, QStringLiteral("5-call-settings"));
  }
  {
    ta::CPhoneBookDlg dialog(&main);
    ok &= folder.Save(dialog, QStringLiteral("6-phone-book"));
  }
  {
    ta::CDetailSettingsDlg dialog(&main);
    ok &= folder.Save(dialog, QStringLiteral("7-detail-settings"));
  }
  {
    // The program's own help window, as desktops without a viewer for the guide show it.
    ta::HelpViewer viewer(help.HelpFile(), &main);
    ok &= folder.Save(viewer, QStringLiteral("8-help"));
  }
  ta::PortClose();
  return ok ? 0 : 1;
}
