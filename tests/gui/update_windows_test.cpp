// taupdate's windows on the Qt host: the progress window refusing Enter, Esc
// and the close box during the transfer, and the main window's about entry and
// icon (their logic on the fake host: tests/unit/update_app).
#include <QAction>
#include <QLabel>
#include <QTest>

#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "desktop/shell/about_entry.h"
#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/simulated_adapter_test.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_progress_dlg.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using test::ModalDriver;

class ProgressWindowTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    ASSERT_EQ(ConnectDevice("COM1"), kConnected);
    device_->ClearRecords();
  }
  QtProgramHost host_;
};

TEST_F(ProgressWindowTest, EnterEscAndCloseDoNotEndTheTransfer) {
  CUpdateProgressDlg progress(host_, milliseconds(1));
  ModalDriver user;
  bool stayed = false;
  user.OnDialog(kUpdateProgressDialog,
                [&](QWidget* window) {
                  QTest::keyClick(window, Qt::Key_Escape);
                  QTest::keyClick(window, Qt::Key_Return);
                  window->close();
                  stayed = window->isVisible();
                })
      .AnswerMessage(QMessageBox::Ok);
  EXPECT_EQ(progress.DoModal(), kIdOk);
  EXPECT_TRUE(user.Done());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(user.Messages().at(0),
            QStringLiteral("正常に終了しました\nKORVIAX-7の電源を入れ直してください"));
  EXPECT_TRUE(device_->Interpreter().LastImage() ==
              std::string(reinterpret_cast<const char*>(kFirmwareImage), kFirmwareImageLength));
}

TEST(UpdateMainWindow, AboutEntryAndIcon) {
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
                  if (actions.isEmpty()) return test::PressCancel(window);
                  entry = actions.back()->text();
                  actions.back()->trigger();
                })
      .OnDialog(kUpdateAboutDialog,
                [&](QWidget* about) {
                  for (QLabel* label : about->findChildren<QLabel*>()) {
                    if (label->text().startsWith("taupdate")) version = label->text();
                  }
                  test::Click(about, kIdOk);
                })
      .OnDialog(kUpdateMainDialog, [](QWidget* window) { test::PressCancel(window); });
  EXPECT_EQ(main.DoModal(), kIdCancel);
  EXPECT_TRUE(user.Done());
  EXPECT_TRUE(hasIcon);
  EXPECT_EQ(entry, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (&A)..."));
  EXPECT_EQ(version, QStringLiteral("taupdate Version 1.10"));
}

}  // namespace
}  // namespace ta
