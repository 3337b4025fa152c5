// taupdate's run on the Qt host, end to end: the stored port in QSettings, the
// transfer from the main window, its end from outside, SIGTERM, one copy only
// (the windows' logic on the fake host: tests/unit/update_app).
#include <QDir>
#include <QRadioButton>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>

#include "desktop/qt/dialog_window.h"
#include "desktop/qt/program_host.h"
#include "desktop/qt/program_identity.h"
#include "desktop/qt/single_instance.h"
#include "desktop/qt/stored_port.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/program_shell.h"
#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/simulated_adapter_test.h"
#include "tests/support/update_confirmation.h"
#include "update_app/update_app.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using test::ModalDriver;

constexpr char kIdentify[] = "ATE1Q0V1I4\r";
constexpr char kDownload[] = "AT>D\r";

// Returns the control id, not the index: the ids run consecutively from kIdPortFirst, so COM4
// (choice 3) gives kIdPortFirst + 3. An id without a radio button is skipped, and -1 means that
// none is checked.
int CheckedPort(QWidget* dialog) {
  for (int choice = 0; choice < kPortChoices; ++choice) {
    auto* radio = qobject_cast<QRadioButton*>(FindControl(dialog, kIdPortFirst + choice));
    if (radio && radio->isChecked()) return kIdPortFirst + choice;
  }
  return -1;
}

class UpdateStartupTest : public test::SimulatedAdapterTest {
 protected:
  // Runs after host_ and app_ are built but before any Run(), so each test begins with no port
  // stored.
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ZEL")
        .removeRecursively();
  }
  // Counts exact matches, so the argument must carry its closing "\r".
  long Heard(const std::string& line) const {
    const auto lines = device_->Lines();
    return std::count(lines.begin(), lines.end(), line);
  }
  // Ticks every millisecond: the simulated adapter needs no real time.
  QtProgramHost host_;
  // Takes host_ by name, so it must be declared after it: members are built in that order.
  CUpdateApp app_{host_, milliseconds(1)};
};

TEST_F(UpdateStartupTest, StoredPortIsSelectedAndNothingIsTriedBeforeOk) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    int selected;
    const char* storedAfter;
  };
  // The case with nothing stored must stay first: the settings are cleared in SetUp only, not
  // between the cases. It ends with COM1 stored although the window is cancelled. COMX and COM10
  // select the first port, yet their stored text is left as it was.
  const Case cases[] = {
      {nullptr, 1000, "COM1"}, {"COM4", 1003, "COM4"},   {"COM9", 1008, "COM9"},
      {"COMX", 1000, "COMX"},  {"COM10", 1000, "COM10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored) SettingsStore().SetPort(c.stored);
    // Reset for each case, so a window that never opens cannot pass with the previous case's port.
    int selected = -1;
    ModalDriver user;
    user.OnDialog(kUpdateMainDialog, [&](QWidget* main) {
      selected = CheckedPort(main);
      test::PressCancel(main);
    });
    EXPECT_EQ(app_.Run(), 0);
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(selected, c.selected);
    EXPECT_TRUE(device_->Lines().empty()) << "nothing is sent before OK";
    EXPECT_EQ(SettingsStore().Port(), c.storedAfter);
  }
}

TEST_F(UpdateStartupTest, ConfirmedTransferLoadsTheImageAndEndsTheProgram) {
  SettingsStore().SetPort("COM5");
  ModalDriver user;
  user.OnDialog(kUpdateMainDialog, [](QWidget* main) { test::Click(main, kIdOk); })
      .AnswerMessage(QMessageBox::Ok)
      .AnswerMessage(QMessageBox::Ok);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(user.Done());
  // Checked with ASSERT because the next lines index both messages: the confirmation, then the
  // outcome.
  ASSERT_EQ(user.Messages().size(), 2u);
  EXPECT_EQ(user.Messages()[0], QString::fromStdString(test::ExpectedConfirmation()));
  EXPECT_EQ(user.Messages()[1],
            QStringLiteral("正常に終了しました\nKORVIAX-7の電源を入れ直してください"));
  // The explicit length keeps zero bytes from ending the expected string early, and comparing
  // inside EXPECT_TRUE prints no binary dump on a mismatch.
  const std::string& image = device_->Interpreter().LastImage();
  EXPECT_TRUE(image ==
              std::string(reinterpret_cast<const char*>(kFirmwareImage), kFirmwareImageLength));
  EXPECT_EQ(Heard(kDownload), 1);
  EXPECT_FALSE(device_->IsOpen());
  EXPECT_EQ(SettingsStore().Port(), "COM5");
}

TEST_F(UpdateStartupTest, EndedFromOutsideDuringTheTransferStoresNothing) {
  SettingsStore().SetPort("COM5");
  ModalDriver user;
  user.OnDialog(kUpdateMainDialog,
                [](QWidget* main) {
                  test::Click(main, kIdPortFirst + 5);  // COM6
                  test::Click(main, kIdOk);
                })
      .AnswerMessage(QMessageBox::Ok)
      .OnDialog(kUpdateProgressDialog, [this](QWidget*) { app_.EndFromOutside(); });
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(user.Done());
  // The one message is the confirmation answered before the progress window came up.
  EXPECT_EQ(user.Messages().size(), 1u) << "no outcome message after the request";
  EXPECT_FALSE(device_->IsOpen());
  // COM6 was picked in the window, so COM5 here shows that the choice was not written.
  EXPECT_EQ(SettingsStore().Port(), "COM5");
}

TEST_F(UpdateStartupTest, SigtermDuringTheProbeEndsTheRunAtOnce) {
  SettingsStore().SetPort("COM5");
  device_->AddFault("silent");
  ModalDriver user;
  // The message step is meant to stay unused: Done() is false at the end only if no box came up.
  // Should one appear, closing it lets the run go on to the checks.
  user.OnDialog(kUpdateMainDialog, [](QWidget* main) { test::Click(main, kIdOk); })
      .OnMessage([](QMessageBox* box) { box->close(); });
  const std::int64_t start = clock_->NowMs();
  std::int64_t signalledAt = -1;
  SetIdleHook([&] {
    // In the wait for the identification at the second speed.
    if (signalledAt < 0 && clock_->NowMs() - start >= 2500) {
      // Set before the raise, which returns only after the handler has run; it also keeps later
      // idle calls from raising again.
      signalledAt = clock_->NowMs();
      std::raise(SIGTERM);
    }
  });
  EXPECT_EQ(RunEndingOnRequest(app_), 0);
  ASSERT_GE(signalledAt, 0);
  // Measured on the simulated clock, so the speed of the test machine does not matter.
  EXPECT_LE(clock_->NowMs() - signalledAt, 20) << "the probe went on";
  EXPECT_EQ(Heard(kIdentify), 1) << "heard at its own speed only";
  EXPECT_FALSE(user.Done()) << "no port message";
  EXPECT_FALSE(device_->IsOpen());
  EXPECT_EQ(SettingsStore().Port(), "COM5") << "nothing stored";
}

TEST_F(UpdateStartupTest, SecondCopyEndsSilently) {
  // A named local, so the first copy's lock is still held while app_ runs.
  const SingleInstanceLock first(ProgramBaseName());
  ASSERT_TRUE(first.Acquired());
  ModalDriver user;
  user.OnDialog(kUpdateMainDialog, [](QWidget* main) { test::PressCancel(main); });
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_FALSE(user.Done()) << "no window of the second copy";
  EXPECT_EQ(SettingsStore().Port(), "");
  // An empty port alone would not tell a missing file from one written without a port.
  EXPECT_FALSE(
      QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    "/ZEL/" + ProgramBaseName() + ".conf"))
      << "nothing stored";
}

}  // namespace
}  // namespace ta
