// taupdate's main window and run on the fake host, against the simulated
// adapter: the port choice, the notice, the port warning, the confirmation,
// the transfer from OK, the about entry, the stored port, the end from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/port_globals.h"
#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "tests/support/fake_program_host.h"
#include "tests/support/simulated_adapter_test.h"
#include "tests/support/update_confirmation.h"
#include "update_app/update_app.h"
#include "update_app/update_main_dlg.h"
#include "update_app/update_templates.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using test::FakeMessage;
using test::FakeWindow;

// Command lines as the adapter records them, with the closing carriage return, because Heard
// compares whole lines. The first is heard once for each handshake, the second once for each
// download started.
constexpr char kIdentify[] = "ATE1Q0V1I4\r";
constexpr char kDownload[] = "AT>D\r";
constexpr char kAccepted[] = "正常に終了しました\nKORVIAX-7の電源を入れ直してください";

// Returns the id of the first selected port button, or -1 when none is selected.
int CheckedPort(const FakeWindow& window) {
  for (int choice = 0; choice < kPortChoices; ++choice) {
    if (window.IsItemChecked(kIdPortFirst + choice)) return kIdPortFirst + choice;
  }
  return -1;
}

// A named function, so that it can be handed to OnDialog as a complete step as well as called from
// within a longer one.
void PressOk(FakeWindow& window) {
  window.Click(kIdOk);
}
void PressCancel(FakeWindow& window) {
  window.Click(kIdCancel);
}

// Joins the simulated adapter of the base class to a fake host and the program under test. A test
// first scripts the dialogs and message answers in the order they will come, then runs the
// program, then checks what the host and the adapter recorded.
class UpdateMainWindowTest : public test::SimulatedAdapterTest {
 protected:
  long Heard(const std::string& line) const {
    const auto lines = device_->Lines();
    return std::count(lines.begin(), lines.end(), line);
  }
  // Declared before app_, which is constructed from it: members are built in this order and
  // destroyed in reverse.
  test::FakeProgramHost host_;
  // Ticks every millisecond: the simulated adapter needs no real time.
  CUpdateApp app_{host_, milliseconds(1)};
};

TEST_F(UpdateMainWindowTest, OpensOnTheStoredPortWithItsIconAndAboutEntry) {
  host_.SetStoredPort("COM4");
  int selected = -1;
  bool icon = false;
  std::vector<std::pair<std::string, int>> entries;
  // The window's state is copied into locals here and compared after the run, when the dialog has
  // closed.
  host_.OnDialog(kUpdateMainDialog, [&](FakeWindow& main) {
    selected = CheckedPort(main);
    icon = main.IconShown();
    entries = main.MenuEntries();
    PressCancel(main);
  });
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(host_.Done());
  // The buttons count from zero, so COM4 is the first id plus 3.
  EXPECT_EQ(selected, kIdPortFirst + 3);
  EXPECT_TRUE(icon);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "ﾊﾞｰｼﾞｮﾝ情報 (&A)...");
  EXPECT_EQ(entries[0].second, kIdmAboutBox);
  EXPECT_TRUE(device_->Lines().empty()) << "nothing is sent before OK";
  EXPECT_EQ(host_.StoredPortValue(), "COM4");
}

TEST_F(UpdateMainWindowTest, AboutEntryOpensTheAboutBoxOverTheMainWindow) {
  int aboutParent = 0;
  // The main window appears twice in the script: once to choose the command, and again after the
  // about box has closed, to cancel.
  host_
      .OnDialog(kUpdateMainDialog,
                [](FakeWindow& main) {
                  main.ChooseSystemCommand(kIdmAboutBox | 0x5);  // low bits are the system's
                  main.ChooseSystemCommand(0xF060);  // the system's own: nothing of ours
                })
      .OnDialog(kUpdateAboutDialog,
                [&](FakeWindow& about) {
                  aboutParent = about.Parent() ? about.Parent()->TemplateId() : 0;
                  PressOk(about);
                })
      .OnDialog(kUpdateMainDialog, PressCancel);
  app_.Run();
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(aboutParent, kUpdateMainDialog);
}

TEST_F(UpdateMainWindowTest, PortThatFailsIsReportedUnderTheNoticeAndTheWindowStays) {
  host_.SetStoredPort("COM2");
  // Only COM3 can be opened, so the first OK on COM2 fails and the second, after the click,
  // succeeds. The path comes from DefaultPortPath so that the test holds on each platform.
  device_->SetOpenablePaths({DefaultPortPath("COM3")});
  bool stayed = false;
  // Starts at -1, so a warning that never came cannot pass for one with no notice open.
  int noticesAtWarning = -1;
  host_.OnDialog(kUpdateMainDialog, PressOk)
      .OnMessage([&](const FakeMessage&) {
        noticesAtWarning = host_.OpenNotices();
        return MessageAnswer::kOk;
      })
      .OnDialog(kUpdateMainDialog,
                [&](FakeWindow& main) {
                  stayed = main.IsShown();
                  main.Click(kIdPortFirst + 2);  // COM3
                  PressOk(main);
                })
      .AnswerMessage(MessageAnswer::kCancel)
      .OnDialog(kUpdateMainDialog, PressCancel);
  app_.Run();
  EXPECT_TRUE(host_.Done());
  ASSERT_EQ(host_.Messages().size(), 2u);
  const FakeMessage& warning = host_.Messages()[0];
  EXPECT_EQ(warning.text, "COMポート2がオープンできません。");
  EXPECT_EQ(warning.icon, MessageIcon::kWarning);
  EXPECT_EQ(warning.parentTemplate, kUpdateMainDialog);
  const FakeMessage& confirmation = host_.Messages()[1];
  EXPECT_EQ(confirmation.text, test::ExpectedConfirmation());
  EXPECT_EQ(confirmation.icon, MessageIcon::kWarning);
  EXPECT_EQ(confirmation.buttons, MessageButtons::kOkCancel);
  EXPECT_EQ(noticesAtWarning, 0) << "the notice goes before the warning";
  // One notice for each press of OK, the failed attempt and the successful one.
  EXPECT_EQ(host_.NoticeTexts(), std::vector<std::string>(2, "プログラムを起動中です..."));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(host_.StoredPortValue(), "COM3");
}

TEST_F(UpdateMainWindowTest, NoAdapterAnsweringOrALongNameGivesThePortMessage) {
  struct Case {
    const char* stored;
    const char* fault;
    int clicked;
    const char* message;
    const char* storedAfter;
  };
  // Two different failures end in the same message. In the first case COM1 opens but the adapter
  // stays silent; in the second COM3 cannot be opened at all.
  const Case cases[] = {
      {"COM1", "silent", 0, "COMポート1がオープンできません。", "COM1"},
      // The port chosen replaces a long name whole (an adapter only on COM1 here).
      {"COM10", nullptr, kIdPortFirst + 2, "COMポート3がオープンできません。", "COM3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Runs the fixture's set-up again and uses a host and app local to the loop, so that the
    // messages and stored port checked belong to this case alone.
    SetUp();
    if (c.fault) device_->AddFault(c.fault);
    device_->SetOpenablePaths({DefaultPortPath("COM1")});
    test::FakeProgramHost host;
    host.SetStoredPort(c.stored);
    host.OnDialog(kUpdateMainDialog,
                  [&](FakeWindow& main) {
                    if (c.clicked) main.Click(c.clicked);
                    PressOk(main);
                  })
        .AnswerMessage(MessageAnswer::kOk)
        .OnDialog(kUpdateMainDialog, PressCancel);
    CUpdateApp app(host, milliseconds(1));
    app.Run();
    EXPECT_TRUE(host.Done());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text, c.message);
    // A port that opened without an answer must be closed again, or the next attempt would find it
    // still held.
    EXPECT_FALSE(device_->IsOpen());
    EXPECT_EQ(host.StoredPortValue(), c.storedAfter);
  }
}

TEST_F(UpdateMainWindowTest, APortTheChoiceDoesNotOfferShowsCom1AndOkUsesIt) {
  host_.SetStoredPort("COM12");
  device_->SetOpenablePaths({DefaultPortPath("COM1")});
  int shown = -1;
  host_
      .OnDialog(kUpdateMainDialog,
                [&](FakeWindow& main) {
                  // Read before OK is pressed, so it is what the user would see for a stored
                  // COM12.
                  shown = CheckedPort(main);
                  PressOk(main);
                })
      .AnswerMessage(MessageAnswer::kCancel)  // the adapter answered on COM1
      .OnDialog(kUpdateMainDialog,
                [](FakeWindow& main) {
                  main.Click(kIdPortFirst + 1);  // COM2
                  PressOk(main);
                })
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kUpdateMainDialog, PressCancel);
  app_.Run();
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(shown, kIdPortFirst);
  ASSERT_EQ(host_.Messages().size(), 2u);
  EXPECT_EQ(host_.Messages()[0].text, test::ExpectedConfirmation());
  EXPECT_EQ(host_.Messages()[1].text, "COMポート2がオープンできません。");
  // Only the first OK reached the adapter. The second failed on opening COM2, before anything
  // could be sent.
  EXPECT_EQ(Heard(kIdentify), 1);
  // The port is stored as last chosen, even though opening it failed.
  EXPECT_EQ(host_.StoredPortValue(), "COM2");
}

TEST_F(UpdateMainWindowTest, CancelInTheConfirmationClosesThePortAndOkHandshakesAgain) {
  // Starts as true, so the test fails if the second step never runs.
  bool openAfterCancel = true;
  host_.OnDialog(kUpdateMainDialog, PressOk)
      .AnswerMessage(MessageAnswer::kCancel)
      .OnDialog(kUpdateMainDialog,
                [&](FakeWindow& main) {
                  // Must be read before PressOk, which opens the port again for the second
                  // handshake.
                  openAfterCancel = device_->IsOpen();
                  PressOk(main);
                })
      .AnswerMessage(MessageAnswer::kCancel)
      .OnDialog(kUpdateMainDialog, PressCancel);
  app_.Run();
  EXPECT_TRUE(host_.Done());
  EXPECT_FALSE(openAfterCancel);
  EXPECT_EQ(Heard(kIdentify), 2);
  EXPECT_EQ(Heard(kDownload), 0) << "nothing is loaded without a yes";
  EXPECT_FALSE(device_->IsOpen());
}

// No step for the main window follows the outcome message: after a successful transfer the program
// ends by itself, without a Cancel.
TEST_F(UpdateMainWindowTest, ConfirmedTransferLoadsTheImageAndEndsTheProgram) {
  host_.SetStoredPort("COM5");
  int progressParent = 0;
  host_.OnDialog(kUpdateMainDialog, PressOk)
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kUpdateProgressDialog,
                [&](FakeWindow& progress) {
                  // The step presses nothing; the transfer runs on to its outcome message without
                  // the user. A missing parent is noted as 0, which fails the comparison below
                  // instead of dereferencing null.
                  progressParent = progress.Parent() ? progress.Parent()->TemplateId() : 0;
                })
      .AnswerMessage(MessageAnswer::kOk);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(host_.Done());
  ASSERT_EQ(host_.Messages().size(), 2u);
  EXPECT_EQ(host_.Messages()[1].text, kAccepted);
  EXPECT_EQ(progressParent, kUpdateMainDialog);
  // The length is given explicitly because a binary image may contain zero bytes, which would cut
  // short a string built from the pointer alone. Comparing inside EXPECT_TRUE keeps a failure from
  // printing the whole image.
  EXPECT_TRUE(device_->Interpreter().LastImage() ==
              std::string(reinterpret_cast<const char*>(kFirmwareImage), kFirmwareImageLength));
  EXPECT_EQ(Heard(kDownload), 1);
  EXPECT_FALSE(device_->IsOpen());
  EXPECT_EQ(host_.StoredPortValue(), "COM5");
}

TEST_F(UpdateMainWindowTest, EndedFromOutsideDuringTheTransferAsksNothingAndStoresNothing) {
  host_.SetStoredPort("COM5");
  host_
      .OnDialog(kUpdateMainDialog,
                [](FakeWindow& main) {
                  // Changes the port from the stored COM5 to COM6, so that the final check for
                  // COM5 proves nothing was written back.
                  main.Click(kIdPortFirst + 5);  // COM6
                  PressOk(main);
                })
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kUpdateProgressDialog, [this](FakeWindow& progress) {
        // Timers are fired by hand until the bar reaches 3000, so the request falls in the middle
        // of the transfer and not before it begins. If that point is never reached, the assertion
        // leaves this step without asking for the end.
        ASSERT_TRUE(host_.FireTimersUntil(
            [&] { return progress.Progress(kIdProgressBar).position >= 3000; }));
        host_.RequestEnd();
      });
  EXPECT_EQ(RunEndingOnRequest(app_), 0);
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(host_.Messages().size(), 1u) << "no outcome message after the request";
  // A transfer that was broken off must not count as a loaded image.
  EXPECT_TRUE(device_->Interpreter().LastImage().empty());
  EXPECT_FALSE(device_->IsOpen());
  EXPECT_EQ(host_.StoredPortValue(), "COM5");
}

// No dialog is scripted, since a second copy must return before it opens a window. Its exit code
// is still 0, as for a normal run.
TEST_F(UpdateMainWindowTest, SecondCopyEndsSilently) {
  host_.SetOtherCopyRunning(true);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_FALSE(host_.StoredPortValue().has_value()) << "nothing stored";
}

TEST(UpdateConfirmation, TestImageBuildWarnsAgainstRealAdapters) {
  const test::FakeProgramHost host;
  const std::string text = CUpdateMainDlg::ConfirmationText(host);
  EXPECT_EQ(text.rfind("本当に実行してよろしいですか？", 0), 0u);
  // Compares presence with the build's flag, so the test holds both ways: the warning must be
  // there in a test image build and absent otherwise.
  EXPECT_EQ(text.find("実機には書き込まないでください") != std::string::npos, kFirmwareIsTestImage);
}

}  // namespace
}  // namespace ta
