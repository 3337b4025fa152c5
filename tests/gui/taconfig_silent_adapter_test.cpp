// taconfig's windows over an adapter that stops answering after the handshake:
// what they could read plus one no-answer message per opening, and no
// settings written that were never read. An adapter that answers, if only
// with ERROR, keeps the windows as they are.
#include <QCoreApplication>
#include <functional>

#include "config_app/about_dlg.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "config_app/no_answer_message.h"
#include "config_app/phone_book_dlg.h"
#include "desktop/help_launcher.h"
#include "desktop/program_identity.h"
#include "desktop/shell/port_globals.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::ModalDriver;
using LineList = std::vector<std::string>;

// The ways an adapter stops answering: it hears but says nothing until the
// time limit, or it is gone (a pulled cable or USB adapter).
struct Silence {
  const char* name;
  std::function<void(sim::SimulatedSerialDevice&)> start;
};

const Silence kSilences[] = {
    {"Mute", [](sim::SimulatedSerialDevice& device) { device.AddFault("silent"); }},
    {"Gone", [](sim::SimulatedSerialDevice& device) { device.HangUp(); }},
};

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

  HelpLauncher help_{QCoreApplication::applicationFilePath(),
                     [](const QUrl&, std::function<void()>) {}};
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
    CConfigMainDlg main(help_);
    main.exec();
  }
  EXPECT_TRUE(driver.Done());
  ASSERT_EQ(driver.Messages().size(), 2u) << "the no-answer message, then the store question";
  EXPECT_EQ(driver.Messages()[0], NoAnswerMessage());
  EXPECT_NE(driver.Messages()[1], NoAnswerMessage());
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(caption, ProgramBaseName());
  EXPECT_EQ(lastCharge, QStringLiteral("0")) << "what a silent adapter gives, as before";
  EXPECT_EQ(calledAddress, QString());
}

TEST_P(SilentAdapterTest, AboutBoxShowsAnEmptyVersionAndSaysSo) {
  QString version = QStringLiteral("unread");
  ModalDriver driver;
  driver.AnswerMessage(QMessageBox::Ok).OnDialog(kAboutDialog, [&](QWidget* about) {
    version = test::TextOf(about, kIdFirmwareVersion);
    test::Click(about, kIdOk);
  });
  {
    CAboutDlg about;
    about.exec();
  }
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(driver.Messages(), std::vector<QString>{NoAnswerMessage()});
  EXPECT_EQ(version, QString());
}

struct SettingsDialog {
  const char* name;
  int resourceId;
  std::size_t openingReads;
  std::function<void()> run;
};

const SettingsDialog kSettingsDialogs[] = {
    {"call settings", kCallSettingsDialog, 2, [] { CCallSettingsDlg().exec(); }},
    {"phone book", kPhoneBookDialog, 1, [] { CPhoneBookDlg().exec(); }},
    {"detail settings", kDetailSettingsDialog, 4, [] { CDetailSettingsDlg().exec(); }},
};

TEST_P(SilentAdapterTest, SettingsDialogsRegisterNothingTheyNeverRead) {
  const sim::AdapterModel before = device_->Model();
  for (const SettingsDialog& dialog : kSettingsDialogs) {
    Forget();
    ModalDriver driver;
    driver.AnswerMessage(QMessageBox::Ok)
        .OnDialog(dialog.resourceId, [](QWidget* d) { test::Click(d, kIdOk); })
        .AnswerMessage(QMessageBox::Ok)
        .OnDialog(dialog.resourceId, [](QWidget* d) { test::PressCancel(d); });
    dialog.run();
    EXPECT_TRUE(driver.Done()) << dialog.name;
    EXPECT_EQ(driver.Messages(), (std::vector<QString>{NoAnswerMessage(), NoAnswerMessage()}))
        << dialog.name << ": on opening, and again on 登録";
    EXPECT_LE(Lines().size(), dialog.openingReads) << dialog.name << ": its reads, no more";
    EXPECT_EQ(device_->Model(), before) << dialog.name << " changed the adapter";
  }
}

INSTANTIATE_TEST_SUITE_P(Adapter, SilentAdapterTest, ::testing::ValuesIn(kSilences),
                         [](const auto& info) { return std::string(info.param.name); });

class HalfSilentAdapterTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    Connect();
  }
};

TEST_F(HalfSilentAdapterTest, OneUnansweredOpeningReadIsEnoughToWriteNothing) {
  device_->AddFault("hangup-after=3");  // the dialog's first read is answered, then the line dies
  QString minutes;
  ModalDriver driver;
  driver.AnswerMessage(QMessageBox::Ok)
      .OnDialog(kDetailSettingsDialog,
                [&](QWidget* d) {
                  minutes = test::TextOf(d, kIdNoTrafficMinutes);
                  test::Click(d, kIdOk);
                })
      .AnswerMessage(QMessageBox::Ok)
      .OnDialog(kDetailSettingsDialog, [](QWidget* d) { test::PressCancel(d); });
  CDetailSettingsDlg().exec();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(driver.Messages(), (std::vector<QString>{NoAnswerMessage(), NoAnswerMessage()}));
  EXPECT_EQ(minutes, QString::number(device_->Model().dataPort.noTrafficMinutes))
      << "what was read is shown";
  EXPECT_EQ(Lines(), LineList{"AT$N\r"}) << "the one line heard before it went";
}

TEST_F(HalfSilentAdapterTest, AnAdapterThatRefusesEverythingStillGetsItsSettings) {
  device_->AddFault("error");
  ModalDriver driver;
  driver.OnDialog(kCallSettingsDialog, [](QWidget* d) { test::Click(d, kIdOk); });
  CCallSettingsDlg().exec();
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(driver.Messages().empty());
  // The fallbacks of a refused read, written back as they always were.
  EXPECT_EQ(Lines(),
            (LineList{"AT#H\r", "AT$N\r", "AT#Z\r", "AT$N6=1\r", "AT$N5=1\r", "AT$N12=2\r"}));
}

}  // namespace
}  // namespace ta
