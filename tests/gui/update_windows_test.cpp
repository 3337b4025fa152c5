// taupdate's main window on the Qt host: its about entry in the window's menu
// and its icon (the windows' logic on the fake host: tests/unit/update_app;
// the whole transfer on Qt: update_startup_test.cpp).
#include <QAction>
#include <QLabel>

#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "desktop/shell/about_entry.h"
#include "tests/gui/modal_driver.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using test::ModalDriver;

// Needs no adapter: the main window is only cancelled, never confirmed. It is expected twice,
// first to open the about window and then, once that has closed, to be cancelled.
TEST(UpdateMainWindow, AboutEntryAndIcon) {
  // The pixmap's content does not matter, as the test only asks whether the window has an icon at
  // all.
  QtProgramHost host(QIcon(QPixmap(16, 16)));
  CUpdateMainDlg main(host, milliseconds(1));
  bool hasIcon = false;
  QString entry;
  QString version;
  ModalDriver user;
  user.OnDialog(kUpdateMainDialog,
                [&](QWidget* window) {
                  hasIcon = !window->windowIcon().isNull();
                  const QList<QAction*> actions = window->actions();
                  // back() on an empty list would be undefined. Cancelling instead lets DoModal
                  // return, and the steps left over make the Done() check fail.
                  if (actions.isEmpty()) return test::PressCancel(window);
                  entry = actions.back()->text();
                  actions.back()->trigger();
                })
      .OnDialog(kUpdateAboutDialog,
                [&](QWidget* about) {
                  // The version label is found by how its text begins. If none matches, version
                  // stays empty and the comparison at the end fails.
                  for (QLabel* label : about->findChildren<QLabel*>()) {
                    if (label->text().startsWith("taupdate")) version = label->text();
                  }
                  test::Click(about, kIdOk);
                })
      .OnDialog(kUpdateMainDialog, [](QWidget* window) { test::PressCancel(window); });
  EXPECT_EQ(main.DoModal(), kIdCancel);
  EXPECT_TRUE(user.Done());
  EXPECT_TRUE(hasIcon);
  // The action's text is compared as set, with the & that marks A as the mnemonic.
  EXPECT_EQ(entry, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (&A)..."));
  EXPECT_EQ(version, QStringLiteral("taupdate Version 1.10"));
}

}  // namespace
}  // namespace ta
