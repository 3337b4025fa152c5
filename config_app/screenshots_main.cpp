// taconfig-screenshots DIR: opens each of taconfig's eight windows in turn
// against the adapter on COM1 and saves one PNG per window into DIR. Used by
// scripts/demo --screenshots to show the windows without anyone at the screen.
#include <QApplication>
#include <QTextStream>

#include "config_app/about_dlg.h"
#include "config_app/app_icon.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_help.h"
#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/phone_book_dlg.h"
#include "config_app/port_select_dlg.h"
#include "desktop/qt/desktop_setup.h"
#include "desktop/qt/help_viewer.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/window_screenshot.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/startup_notice_template.h"
#include "serial/channel.h"
#include "serial/handshake.h"

namespace {

// Builds the window of `Logic` over `parent` and saves its picture.
template <typename Logic>
bool SaveWindow(ta::QtProgramHost& host, ta::ScreenshotFolder& folder, ta::DialogWindow* parent,
                const QString& name) {
  Logic logic(host);
  const auto window = host.BuildWindow(logic, parent);
  return folder.Save(*window, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ta::ScreenshotFolder folder(QStringLiteral("taconfig-"));
  if (const int failed = folder.Open(argc, argv)) return failed;
  ta::SetUpDesktop(application, ta::ConfigAppIcon());
  ta::QtProgramHost host(ta::ConfigAppIcon());
  const ta::HelpLauncher help(ta::ConfigHelpFilePath());
  host.SetHelp(help);

  ta::g_portName = "COM1";
  if (ta::ConnectDevice(ta::g_portName) != ta::kConnected) {
    QTextStream(stderr) << "no adapter on COM1" << Qt::endl;
    return 1;
  }
  bool ok = true;
  ok &= SaveWindow<ta::CPortSelectDlg>(host, folder, nullptr, QStringLiteral("1-port-select"));
  {
    const auto notice = host.ShowNotice(ta::ConfigNoticeTemplate(), ta::kNoticeTextId);
    notice->SetText(ta::StartupNoticeText(host));
    ok &= folder.Save(dynamic_cast<QWidget&>(*notice), QStringLiteral("2-startup-notice"));
  }
  ta::CConfigMainDlg mainLogic(host);
  const auto main = host.BuildWindow(mainLogic);
  ok &= folder.Save(*main, QStringLiteral("3-main"));
  ok &= SaveWindow<ta::CAboutDlg>(host, folder, main.get(), QStringLiteral("4-about"));
  ok &=
      SaveWindow<ta::CCallSettingsDlg>(host, folder, main.get(), QStringLiteral("5-call-settings"));
  ok &= SaveWindow<ta::CPhoneBookDlg>(host, folder, main.get(), QStringLiteral("6-phone-book"));
  ok &= SaveWindow<ta::CDetailSettingsDlg>(host, folder, main.get(),
                                           QStringLiteral("7-detail-settings"));
  {
    // The program's own help window, as desktops without a viewer for the guide show it.
    ta::HelpViewer viewer(help.HelpFile(), main.get());
    ok &= folder.Save(viewer, QStringLiteral("8-help"));
  }
  ta::PortClose();
  return ok ? 0 : 1;
}
