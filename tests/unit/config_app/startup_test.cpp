// taconfig's run on the fake host against the simulated adapter: the notice
// while it looks for the adapter, the port warning and the port choice, the
// port tried again at once, the stored port, the second copy, the end from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config_app/config_app.h"
#include "config_app/config_templates.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/program_shell.h"
#include "serial/channel.h"
#include "tests/support/fake_program_host.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::FakeMessage;
using test::FakeWindow;

// Compared with the notices the host recorded, so it must match the program's text exactly.
constexpr char kStartupNotice[] = "プログラムを起動中です...";

// Returns the control id of the first checked port button, not the port's digit: COM2 gives
// kIdPortFirst + 1. With no button checked it returns -1, which is no port's id.
int CheckedPort(const FakeWindow& window) {
  for (int choice = 0; choice < kPortChoices; ++choice) {
    if (window.IsItemChecked(kIdPortFirst + choice)) return kIdPortFirst + choice;
  }
  return -1;
}

// Chooses COM`digit` and presses OK.
test::FakeProgramHost::DialogStep Choose(int digit) {
  // The digit is captured by value because the step runs after Choose() has returned. Digits start
  // at 1 and ids at kIdPortFirst, so 3 clicks kIdPortFirst + 2.
  return [digit](FakeWindow& dialog) {
    dialog.Click(kIdPortFirst + digit - 1);
    dialog.Click(kIdOk);
  };
}

void PressCancel(FakeWindow& window) {
  window.Click(kIdCancel);
}

// Does not connect in SetUp(): the application under test opens the port and performs the
// handshake itself. Tests set the stored port, the paths that open and the host's script first,
// then run app_ and look at what the host and the device recorded.
class ConfigStartupTest : public test::SimulatedAdapterTest {
 protected:
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const FakeMessage& message : host_.Messages()) texts.push_back(message.text);
    return texts;
  }

  // Declared before app_, which is constructed from it and has to be destroyed first.
  test::FakeProgramHost host_;
  CConfigApp app_{host_};
};

TEST_F(ConfigStartupTest, AdapterFoundUnderTheNoticeShowsTheMainWindowAndStoresThePort) {
  device_->Model().calls.totalCharge = "4560";
  int noticesAtMain = -1;
  std::string portField;
  std::string totalField;
  host_
      .OnDialog(kConfigMainDialog,
                [&](FakeWindow& main) {
                  // Sampled while the main window is up, since a count taken after Run() could not
                  // show that the notice went first.
                  noticesAtMain = host_.OpenNotices();
                  portField = main.ItemText(kIdPortInUse);
                  totalField = main.ItemText(kIdTotalCharge);
                  // Closing the main window brings up the store question, which the next scripted
                  // step answers with No.
                  PressCancel(main);
                })
      .AnswerMessage(MessageAnswer::kNo);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(host_.NoticeTexts(), std::vector<std::string>{kStartupNotice});
  EXPECT_EQ(host_.NoticeParents(), std::vector<int>{0}) << "a window of its own";
  EXPECT_EQ(noticesAtMain, 0) << "the notice goes before the main window";
  EXPECT_EQ(portField, "COM1 使用中");
  EXPECT_EQ(totalField, "4560");
  EXPECT_EQ(host_.StoredPortValue(), "COM1") << "first run: COM1 tried and stored";
  EXPECT_FALSE(device_->IsOpen()) << "the port is closed after the main window";
}

TEST_F(ConfigStartupTest, FailedPortOffersTheChoiceOnItsDigitAndOkTriesTheNewPortAtOnce) {
  host_.SetStoredPort("COM2");
  // Only COM3 opens, so the stored COM2 must fail and the choice made in the dialog must succeed.
  device_->SetOpenablePaths({DefaultPortPath("COM3")});
  int selected = -1;
  int warningParent = -1;
  std::string portField;
  host_
      .OnMessage([&](const FakeMessage& warning) {
        warningParent = warning.parentTemplate;
        return MessageAnswer::kOk;
      })
      .OnDialog(kPortSelectDialog,
                [&](FakeWindow& dialog) {
                  selected = CheckedPort(dialog);
                  Choose(3)(dialog);
                })
      .OnDialog(kConfigMainDialog,
                [&](FakeWindow& main) {
                  portField = main.ItemText(kIdPortInUse);
                  PressCancel(main);
                })
      .AnswerMessage(MessageAnswer::kNo);
  app_.Run();
  EXPECT_TRUE(host_.Done());
  // The checks below read message 0, so the test stops here if there is none.
  ASSERT_FALSE(host_.Messages().empty());
  EXPECT_EQ(host_.Messages()[0].text, "COMポート2がオープンできません。");
  EXPECT_EQ(host_.Messages()[0].icon, MessageIcon::kWarning);
  EXPECT_EQ(warningParent, 0) << "no window is up yet";
  EXPECT_EQ(selected, kIdPortFirst + 1);
  EXPECT_EQ(host_.NoticeTexts().size(), 2u) << "the notice again for the second try";
  EXPECT_EQ(portField, "COM3 使用中");
  EXPECT_EQ(host_.StoredPortValue(), "COM3");
}

TEST_F(ConfigStartupTest, CancelInThePortChoiceEndsAndStoresThePortLastChosen) {
  host_.SetStoredPort("COM5");
  // No COM port has this path, so every try fails and the warning and the choice come round again
  // until Cancel.
  device_->SetOpenablePaths({"/nowhere"});
  host_.AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kPortSelectDialog, Choose(7))
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kPortSelectDialog, PressCancel);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"COMポート5がオープンできません。",
                                               "COMポート7がオープンできません。"}));
  // COM7 is stored although it never opened: the choice itself counts, not a successful
  // connection.
  EXPECT_EQ(host_.StoredPortValue(), "COM7");
  EXPECT_TRUE(device_->Lines().empty()) << "no port opened, nothing sent";
}

TEST_F(ConfigStartupTest, AdapterThatDoesNotAnswerGivesTheSameMessage) {
  // Here the port does open, but the handshake gets no reply. The user sees the same warning as
  // for a port that cannot be opened, and the port is closed again.
  device_->AddFault("silent");
  host_.AnswerMessage(MessageAnswer::kOk).OnDialog(kPortSelectDialog, PressCancel);
  app_.Run();
  EXPECT_TRUE(host_.Done());
  EXPECT_EQ(Texts(), std::vector<std::string>{"COMポート1がオープンできません。"});
  EXPECT_FALSE(device_->IsOpen());
}

TEST_F(ConfigStartupTest, OddStoredValues) {
  struct Case {
    const char* stored;
    const char* message;
    const char* afterOk;  // the name once OK was pressed with COM3 chosen
  };
  const Case cases[] = {
      {"COMX", "COMポートXがオープンできません。", "COM3"},
      {"COM12", "COMポート12がオープンできません。", "COM3"},
      {"CO", "COMポート1がオープンできません。", "COM3"},
      {"COMＸ", "COMポートＸがオープンできません。", "COM3"},
  };
  device_->SetOpenablePaths({"/nowhere"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    test::FakeProgramHost host;
    host.SetStoredPort(c.stored);
    int selected = -1;
    host.AnswerMessage(MessageAnswer::kOk)
        .OnDialog(kPortSelectDialog,
                  [&](FakeWindow& dialog) {
                    selected = CheckedPort(dialog);
                    Choose(3)(dialog);
                  })
        .AnswerMessage(MessageAnswer::kOk)
        .OnDialog(kPortSelectDialog, PressCancel);
    CConfigApp app(host);
    app.Run();
    EXPECT_TRUE(host.Done());
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages()[0].text, c.message);
    EXPECT_EQ(selected, kIdPortFirst);
    EXPECT_EQ(host.StoredPortValue(), c.afterOk);
  }
}

// The second copy leaves before the notice, the port and the stored value are touched, and still
// returns 0.
TEST_F(ConfigStartupTest, SecondCopyEndsSilently) {
  host_.SetOtherCopyRunning(true);
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_TRUE(host_.NoticeTexts().empty());
  EXPECT_TRUE(device_->Lines().empty()) << "nothing sent";
  EXPECT_FALSE(host_.StoredPortValue().has_value()) << "nothing stored";
}

TEST_F(ConfigStartupTest, EndedFromOutsideAtTheStoreQuestionStoresNothing) {
  host_.OnDialog(kConfigMainDialog, PressCancel).OnMessage([this](const FakeMessage&) {
    host_.RequestEnd();
    return MessageAnswer::kCancel;  // the box closed under the user
  });
  EXPECT_EQ(RunEndingOnRequest(app_), 0);
  EXPECT_TRUE(host_.Done());
  const auto sent = device_->Lines();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "AT$S\r"), 0);
  EXPECT_FALSE(device_->IsOpen());
  EXPECT_FALSE(host_.StoredPortValue().has_value()) << "nothing stored";
}

}  // namespace
}  // namespace ta
