// taupdate's progress window against the simulated adapter, and the main
// window's about entry and icon.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "desktop/shell/about_entry.h"
#include "desktop/template_dialog.h"
#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/simulated_adapter_test.h"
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
  // Runs the window to its end, answering its one message; the message text.
  QString RunAndAnswer(std::function<void(QMessageBox*)> whileShown = {}) {
    CUpdateProgressDlg progress(milliseconds(1));
    ModalDriver user;
    QString text;
    user.OnMessage([&](QMessageBox* box) {
      text = box->text();
      barValue_ = progress.ProgressBar()->value();
      barMaximum_ = progress.ProgressBar()->maximum();
      if (whileShown) whileShown(box);
      box->button(QMessageBox::Ok)->click();
    });
    progress.exec();
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(progress.result(), QDialog::Accepted);
    return text;
  }
  std::string Image() const {
    return std::string(reinterpret_cast<const char*>(kFirmwareImage), kFirmwareImageLength);
  }

  int barValue_ = -1;
  int barMaximum_ = -1;
};

TEST_F(ProgressWindowTest, AcceptedImageFillsTheBarAndReportsSuccess) {
  const QString text = RunAndAnswer();
  EXPECT_EQ(text, QStringLiteral("正常に終了しました\nKORVIAX-7の電源を入れ直してください"));
  EXPECT_EQ(barMaximum_, 29392);
  EXPECT_EQ(barValue_, 29392);
  EXPECT_TRUE(device_->Interpreter().LastImage() == Image());
  EXPECT_EQ(device_->Written().substr(0, 7), "AT>D\r\xD0\x72");
}

TEST_F(ProgressWindowTest, AdapterRefusingDownloadModeGetsNothingMore) {
  device_->AddFault("no-connect");
  std::size_t writtenWhileShown = 0;
  const QString text = RunAndAnswer([&](QMessageBox*) {
    // Ticks keep arriving while the message is up; none sends anything.
    QTest::qWait(30);
    writtenWhileShown = device_->Written().size();
  });
  EXPECT_EQ(text, QStringLiteral("このTAは、バージョンアップができません"));
  EXPECT_EQ(device_->Written(), "AT>D\r");
  EXPECT_EQ(writtenWhileShown, 5u);
  EXPECT_EQ(barValue_, 0);
}

TEST_F(ProgressWindowTest, RejectedImageReportsFailure) {
  device_->AddFault("bad-verdict");
  std::size_t writtenWhileShown = 0;
  const QString text = RunAndAnswer([&](QMessageBox*) {
    QTest::qWait(30);
    writtenWhileShown = device_->Written().size();
  });
  EXPECT_EQ(text,
            QStringLiteral("バージョンアップに失敗しました\nKORVIAX-7の電源を入れ直してください"));
  EXPECT_EQ(writtenWhileShown, 5u + 2u + 29392u + 2u);
  EXPECT_EQ(device_->Written().size(), writtenWhileShown);
}

TEST_F(ProgressWindowTest, AdapterPulledMidDownloadReportsFailure) {
  device_->AddFault("hangup-in-download=5000");
  const QString text = RunAndAnswer();
  EXPECT_EQ(text,
            QStringLiteral("バージョンアップに失敗しました\nKORVIAX-7の電源を入れ直してください"));
  EXPECT_TRUE(device_->Interpreter().LastImage().empty()) << "no image was completed";
}

TEST_F(ProgressWindowTest, EnterEscAndCloseDoNotEndTheTransfer) {
  CUpdateProgressDlg progress(milliseconds(1));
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
  progress.exec();
  EXPECT_TRUE(user.Done());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(user.Messages().at(0),
            QStringLiteral("正常に終了しました\nKORVIAX-7の電源を入れ直してください"));
  EXPECT_TRUE(device_->Interpreter().LastImage() == Image());
}

TEST(UpdateMainWindow, AboutEntryAndIcon) {
  CUpdateMainDlg main(milliseconds(1));
  main.show();
  EXPECT_FALSE(main.windowIcon().isNull());
  const QList<QAction*> actions = main.actions();
  ASSERT_FALSE(actions.isEmpty());
  EXPECT_EQ(actions.back()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (&A)..."));

  QString version;
  ModalDriver user;
  user.OnDialog(kUpdateAboutDialog, [&](QWidget* about) {
    for (QLabel* label : about->findChildren<QLabel*>()) {
      if (label->text().startsWith("taupdate")) version = label->text();
    }
    test::Click(about, kIdOk);
  });
  actions.back()->trigger();
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(version, QStringLiteral("taupdate Version 1.10"));

  // The low four bits of a system command do not matter; other commands open nothing.
  ModalDriver again;
  again.OnDialog(kUpdateAboutDialog, [](QWidget* about) { test::Click(about, kIdOk); });
  main.OnSysCommand(kIdmAboutBox | 0x5);
  EXPECT_TRUE(again.Done());
  main.OnSysCommand(0xF060);
}

}  // namespace
}  // namespace ta
