// taconfig's real main window on the Qt host over an adapter that stops
// answering after the handshake: what it could read, and the no-answer
// message once the window is up, in a warning box with the program's caption.
// The other windows' silence is tested on the fake host (tests/unit/config_app/).
#include <functional>

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/no_answer_message.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/program_identity.h"
#include "desktop/shell/port_globals.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/adapter_examples.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::ModalDriver;

using test::kSilences;
using test::Silence;

class SilentAdapterTest : public test::SimulatedAdapterTest,
                          public ::testing::WithParamInterface<Silence> {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    g_portName = "COM1";
    sim::AdapterModel& model = device_->Model();
    model.calls.lastCharge = "120";
    model.ownAddress = {"0312345678", "12"};
    model.phoneBook[0] = {"0311112222", "1"};
    model.dataPort.noTrafficMinutes = 7;
    Connect();
    GetParam().start(*device_);
  }

  QtProgramHost host_;
};

TEST_P(SilentAdapterTest, MainWindowShowsWhatItReadAndSaysSoOnce) {
  QString lastCharge;
  QString calledAddress;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  ModalDriver driver;
  driver
      .OnMessage([&](QMessageBox* box) {
        icon = box->icon();
        caption = box->windowTitle();
      })
      .AnswerMessage(QMessageBox::Ok)
      .OnDialog(kConfigMainDialog,
                [&](QWidget* main) {
                  lastCharge = test::TextOf(main, kIdLastCharge);
                  calledAddress = test::TextOf(main, kIdCalledAddress);
                  test::PressCancel(main);
                })
      .AnswerMessage(QMessageBox::No);
  {
    CConfigMainDlg main(host_);
    main.DoModal();
  }
  EXPECT_TRUE(driver.Done());
  ASSERT_EQ(driver.Messages().size(), 2u) << "the no-answer message, then the store question";
  EXPECT_EQ(driver.Messages()[0], QString::fromStdString(NoAnswerMessage(host_)));
  EXPECT_NE(driver.Messages()[1], QString::fromStdString(NoAnswerMessage(host_)));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(caption, ProgramBaseName());
  EXPECT_EQ(lastCharge, QStringLiteral("0")) << "what a silent adapter gives, as before";
  EXPECT_EQ(calledAddress, QString());
}

INSTANTIATE_TEST_SUITE_P(Adapter, SilentAdapterTest, ::testing::ValuesIn(kSilences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ta
