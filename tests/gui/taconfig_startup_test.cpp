// taconfig's start-up on the Qt host: the port stored in the settings file,
// one copy only, the end from outside by a signal or while a question is up.
// The connection loop's other paths are tested on the fake host
// (tests/unit/config_app/).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <functional>

#include "config_app/config_app.h"
#include "config_app/config_templates.h"
#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/program_identity.h"
#include "desktop/qt/single_instance.h"
#include "desktop/qt/stored_port.h"
#include "desktop/shell/program_shell.h"
#include "serial/channel.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::ModalDriver;

class StartupTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZEL")
        .removeRecursively();
  }
  QtProgramHost host_;
  CConfigApp app_{host_};
};

TEST_F(StartupTest, AdapterFoundShowsTheMainWindowFilledAndStoresThePort) {
  device_->Model().calls.lastCharge = "120";
  device_->Model().calls.totalCharge = "4560";
  QString portField;
  QString totalField;
  ModalDriver driver;
  driver
      .OnDialog(kConfigMainDialog,
                [&](QWidget* main) {
                  portField = test::TextOf(main, kIdPortInUse);
                  totalField = test::TextOf(main, kIdTotalCharge);
                  test::PressCancel(main);
                })
      .AnswerMessage(QMessageBox::No);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(portField, QStringLiteral("COM1 使用中"));
  EXPECT_EQ(totalField, QStringLiteral("4560"));
  EXPECT_EQ(SettingsStore().Port(), "COM1") << "first run: COM1 tried and stored";
  EXPECT_FALSE(device_->IsOpen()) << "the port is closed after the main window";
}

TEST_F(StartupTest, SecondCopyEndsSilently) {
  SettingsStore().SetPort("COM4");
  SingleInstanceLock firstCopy(ProgramBaseName());
  ASSERT_TRUE(firstCopy.Acquired());
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(Lines().empty()) << "nothing sent";
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_EQ(
      std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 0)
      << "no window";
  EXPECT_EQ(SettingsStore().Port(), "COM4") << "nothing written";
}

// SIGTERM while the link waits for the adapter, raised from the idle hook as it
// would come while the windows paint: the handler abandons the link, so the run
// ends at once: no further speed or read, no message, the port closed, nothing stored.
TEST_F(StartupTest, SigtermWhileTheLinkWaitsEndsTheRunAtOnce) {
  struct Case {
    const char* when;
    std::function<void(sim::SimulatedSerialDevice&)> adapter;
    // When the signal comes, given the milliseconds since the start.
    std::function<bool(std::int64_t ms, const std::vector<std::string>& heard)> due;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"probing the second speed of a silent adapter",
       [](sim::SimulatedSerialDevice& device) { device.AddFault("silent"); },
       [](std::int64_t ms, const auto&) { return ms >= 2500; },
       {"ATE1Q0V1I4\r"}},  // heard at its own speed only
      {"reading the call charges for the main window",
       [](sim::SimulatedSerialDevice& device) {
         device.SetReplyLatency(std::chrono::milliseconds(200));
       },
       [](std::int64_t, const auto& heard) { return heard.size() == 3; },
       {"ATE1Q0V1I4\r", "AT/S\r", "AT#C\r"}},
  };
  const QString settingsFile =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZEL/" +
      ProgramBaseName() + ".conf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    SetUp();
    c.adapter(*device_);
    CConfigApp app{host_};
    ModalDriver driver;
    driver.OnMessage([](QMessageBox*) {});
    const std::int64_t start = clock_->NowMs();
    std::int64_t signalledAt = -1;
    SetIdleHook([&] {
      if (signalledAt < 0 && c.due(clock_->NowMs() - start, Lines())) {
        signalledAt = clock_->NowMs();
        std::raise(SIGTERM);
      }
    });
    EXPECT_EQ(RunEndingOnRequest(app), 0);
    SetIdleHook({});
    ASSERT_GE(signalledAt, 0);
    EXPECT_LE(clock_->NowMs() - signalledAt, 20) << "the link waited on";
    EXPECT_EQ(Lines(), c.heard);
    EXPECT_FALSE(driver.Done()) << "no message";
    EXPECT_FALSE(device_->IsOpen());
    EXPECT_FALSE(QFile::exists(settingsFile)) << "nothing stored";
  }
}

TEST_F(StartupTest, EndedFromOutsideWhileAQuestionIsUp) {
  const QString settingsFile =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZEL/" +
      ProgramBaseName() + ".conf";
  ModalDriver driver;
  driver.OnDialog(kConfigMainDialog, [&](QWidget* main) { test::PressCancel(main); })
      .OnMessage([&](QMessageBox*) { app_.EndFromOutside(); });
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(driver.Done());
  EXPECT_FALSE(QFile::exists(settingsFile)) << "nothing stored";
  EXPECT_FALSE(device_->IsOpen());
  for (const std::string& line : Lines()) EXPECT_NE(line, "AT$S\r");
}

}  // namespace
}  // namespace ta

namespace ta {
namespace {

TEST_F(StartupTest, EndedFromOutsideAlsoClosesAMessageThatAStepOpensAfterwards) {
  device_->Model().phoneBook[4] = {"123456789012345678901234567890123", ""};  // 33 digits
  const QString settingsFile =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZEL/" +
      ProgramBaseName() + ".conf";
  ModalDriver driver;
  driver.OnDialog(kConfigMainDialog, [](QWidget* main) { test::Click(main, kIdCallSettings); })
      .OnDialog(kCallSettingsDialog, [](QWidget* settings) { test::Click(settings, kIdPhoneBook); })
      .OnDialog(kPhoneBookDialog, [&](QWidget* book) {
        // The request arrives while 登録 is under way: its length message comes after it.
        app_.EndFromOutside();
        test::Click(book, kIdOk);
      });
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(driver.Done());
  EXPECT_FALSE(QFile::exists(settingsFile));
  // The link was abandoned with the request: the step wrote nothing.
  const std::vector<std::string> sent = Lines();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& line) { return line.starts_with("AT&Z"); }),
            0);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "AT$S\r"), 0);
}

}  // namespace
}  // namespace ta
