// taconfig's real main window on the Qt host over an adapter that stops
// answering after the handshake: the no-answer message comes in a real warning
// box with the program's caption, over the main window once it is on the
// screen. What the windows read and write then is tested on the fake host
// (tests/unit/config_app/silent_adapter_test.cpp).
#include <QMessageBox>

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/no_answer_message.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/program_identity.h"
#include "desktop/shell/port_globals.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

class SilentAdapterTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    g_portName = "COM1";
    Connect();
    device_->AddFault("silent");
  }

  QtProgramHost host_;
};

TEST_F(SilentAdapterTest, NoAnswerMessageIsAWarningBoxOverTheMainWindowOnceItIsUp) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  bool overTheShownMain = false;
  test::ModalDriver driver;
  driver
      .OnMessage([&](QMessageBox* box) {
        icon = box->icon();
        caption = box->windowTitle();
        const QWidget* owner = box->parentWidget();
        overTheShownMain =
            owner && owner->isVisible() && FindControl(owner, kIdLastCharge) != nullptr;
      })
      .AnswerMessage(QMessageBox::Ok)
      .OnDialog(kConfigMainDialog, [](QWidget* main) { test::PressCancel(main); })
      .AnswerMessage(QMessageBox::No);
  CConfigMainDlg(host_).DoModal();
  EXPECT_TRUE(driver.Done());
  ASSERT_FALSE(driver.Messages().empty());
  EXPECT_EQ(driver.Messages()[0], QString::fromStdString(NoAnswerMessage(host_)));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(caption, ProgramBaseName());
  EXPECT_TRUE(overTheShownMain);
}

}  // namespace
}  // namespace ta
