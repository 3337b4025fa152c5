// taconfig's main window on the fake host against the simulated adapter: the
// four queries filling its fields, clear and reset, the store question, the
// about box from its button and the window menu, the help from its button and F1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config_app/config_main_dlg.h"
#include "config_app/config_templates.h"
#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_globals.h"
#include "tests/support/adapter_examples.h"
#include "tests/support/fake_program_host.h"
#include "tests/support/simulated_adapter_test.h"

namespace ta {
namespace {

using test::FakeWindow;
using LineList = std::vector<std::string>;

// The ids that Fields reads. A field added to the window is compared by the opening test only once
// its id is listed here.
constexpr int kMainFields[] = {
    kIdPortInUse,          kIdLastCharge,     kIdTotalCharge,       kIdCalledAddress,
    kIdCalledSubaddress,   kIdCallingAddress, kIdCallingSubaddress, kIdOutgoingAddress,
    kIdOutgoingSubaddress, kIdCause};
// The pieces join into one text with no line break, and the store test compares the whole of it
// with the message shown.
constexpr char kStoreQuestion[] =
    "設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？"
    "（書き込まない場合、設定値はＫＯＲＶＩＡＸ－７の電源を切ると保存されません。）";
// The tests compare complete lists, so an extra, missing or reordered line fails. Those that
// expect more lines append to a copy of this one.
const LineList kOpeningReads = {"AT#C\r", "AT\\C\r", "AT\\L1\r", "AT\\L0\r"};

// A test first scripts what the user does on host_, then calls Run, which plays the script against
// the real dialog and the simulated adapter. Lines() holds what the dialog sent, and the handshake
// made in SetUp is not part of it.
class MainWindowTest : public test::SimulatedAdapterTest {
 protected:
  void SetUp() override {
    SimulatedAdapterTest::SetUp();
    g_portName = "COM1";
    // Seeded with known call records, so the opening queries have fixed answers for the tests to
    // compare with.
    test::SeedCallRecords(device_->Model());
    Connect();
  }

  // Runs the main window to its end, with `host_`'s script.
  int Run() {
    // DoModal returns once the script has closed the window. Done() then tells whether the script
    // was used up, so a window that closes too early is noticed as well.
    CConfigMainDlg main(host_);
    const int result = main.DoModal();
    EXPECT_TRUE(host_.Done());
    return result;
  }

  // Leaves the main window through the store question, answered No.
  void Leave() {
    // This only adds steps to the script. It therefore comes after the test's own steps and before
    // Run. Escape raises the store question, and the answer No closes the window without sending
    // AT$S.
    host_.OnDialog(kConfigMainDialog, [](FakeWindow& main) { main.PressEscape(); })
        .AnswerMessage(MessageAnswer::kNo);
  }

  // Copies the texts while the window is open, so they can be compared after Run has returned and
  // the window is gone.
  std::map<int, std::string> Fields(const FakeWindow& main) {
    std::map<int, std::string> shown;
    for (int id : kMainFields) shown[id] = main.ItemText(id);
    return shown;
  }

  test::FakeProgramHost host_;
};

TEST_F(MainWindowTest, OpensWithTheFourQueriesFillingItsFields) {
  std::map<int, std::string> shown;
  // The step runs later, inside Run, so the map it captures by reference has to live until then.
  // It closes nothing, and the window stays open for the step that Leave adds.
  host_.OnDialog(kConfigMainDialog, [&](FakeWindow& main) { shown = Fields(main); });
  Leave();
  Run();
  EXPECT_EQ(Lines(), kOpeningReads);
  EXPECT_EQ(shown, (std::map<int, std::string>{{kIdPortInUse, "COM1 使用中"},
                                               {kIdLastCharge, "120"},
                                               {kIdTotalCharge, "3450"},
                                               {kIdCalledAddress, "0312345678"},
                                               {kIdCalledSubaddress, "12"},
                                               {kIdCallingAddress, "0687654321"},
                                               {kIdCallingSubaddress, ""},
                                               {kIdOutgoingAddress, "0451112222"},
                                               {kIdOutgoingSubaddress, "3"},
                                               {kIdCause, "#16 正常切断"}}));
}

TEST_F(MainWindowTest, CauseFollowsTheWindowsLanguageAndEmptyBuffersLeaveEmptyFields) {
  // Changed in the device itself after connecting. The window reads these records when it opens,
  // so it finds two charges of 0, cause 17 and three empty addresses.
  device_->Model().calls = {"0", "0", 17, {}, {}, {}};
  g_portName = "COM3";  // the name shown; the link is open already
  host_.SetLanguage(WindowLanguage::kEnglish);
  std::map<int, std::string> shown;
  host_.OnDialog(kConfigMainDialog, [&](FakeWindow& main) { shown = Fields(main); });
  Leave();
  Run();
  EXPECT_EQ(shown[kIdCause], "#17 User busy");
  EXPECT_EQ(shown[kIdPortInUse], "COM3 使用中") << "the fake host translates nothing";
  // Walks the id values from the called address to the outgoing subaddress, so it relies on those
  // fields being numbered in that order.
  for (int id = kIdCalledAddress; id <= kIdOutgoingSubaddress; ++id) {
    EXPECT_EQ(shown[id], "") << id;
  }
}

TEST_F(MainWindowTest, ClearShowsZeroAtOnceAndClearsTheAdapterWithoutReadingBack) {
  std::string afterClear;
  host_.OnDialog(kConfigMainDialog, [&](FakeWindow& main) {
    main.Click(kIdClearTotal);
    // Read in the same step as the click, so the 0 is what the click itself left in the field.
    afterClear = main.ItemText(kIdTotalCharge);
  });
  Leave();
  Run();
  EXPECT_EQ(afterClear, "0");
  // The clear command is the one line added. A second AT\C would mean that the window had read the
  // charge back.
  LineList expected = kOpeningReads;
  expected.push_back("AT\\C1\r");
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(device_->Model().calls.totalCharge, "0");
}

TEST_F(MainWindowTest, ResetAsksFirstAndSendsOnlyOnOk) {
  std::string chargeAfterReset;
  // The steps and answers are used in the order written: the first click is cancelled and the
  // second confirmed. The last step looks at the charge after the reset.
  host_.OnDialog(kConfigMainDialog, [](FakeWindow& main) { main.Click(kIdReset); })
      .AnswerMessage(MessageAnswer::kCancel)
      .OnDialog(kConfigMainDialog, [](FakeWindow& main) { main.Click(kIdReset); })
      .AnswerMessage(MessageAnswer::kOk)
      .OnDialog(kConfigMainDialog,
                [&](FakeWindow& main) { chargeAfterReset = main.ItemText(kIdLastCharge); });
  Leave();
  Run();
  // Two reset questions and the store question that Leave answers. The first one is examined
  // below.
  ASSERT_EQ(host_.Messages().size(), 3u);
  const test::FakeMessage& question = host_.Messages()[0];
  EXPECT_EQ(question.text,
            "ＫＯＲＶＩＡＸ－７の設定内容を初期値に戻します。\n"
            "（ただし、電話帳、自己アドレス、自己サブアドレスは\n"
            "初期化しません。）");
  EXPECT_EQ(question.icon, MessageIcon::kWarning);
  EXPECT_EQ(question.buttons, MessageButtons::kOkCancel);
  EXPECT_EQ(question.parentTemplate, kConfigMainDialog);
  LineList expected = kOpeningReads;
  expected.push_back("ATZ1\r");
  EXPECT_EQ(Lines(), expected) << "Cancel sent nothing, OK the reset alone";
  EXPECT_EQ(chargeAfterReset, "120") << "fields are not read again";
}

TEST_F(MainWindowTest, StoreQuestionCancelStaysNoLeavesYesStores) {
  struct Case {
    MessageAnswer answer;
    bool stays;
    bool stores;
  };
  const Case cases[] = {{MessageAnswer::kCancel, true, false},
                        {MessageAnswer::kNo, false, false},
                        {MessageAnswer::kYes, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // The adapter and its record of lines are shared by the three cases. Without this, the second
    // case would also find the lines of the first.
    Forget();
    // A host for each case, in place of host_, so that message 0 is this case's own store
    // question.
    test::FakeProgramHost host;
    bool stayed = false;
    host.OnDialog(kConfigMainDialog, [](FakeWindow& main) { main.Click(kIdCancel); })  // 終了
        .AnswerMessage(c.answer);
    // After Cancel the window is still open and needs another step to end. It is left with No, so
    // that nothing is stored by the way out. For the other answers no such step is scripted, and
    // stayed keeps its false.
    if (c.stays) {
      host.OnDialog(kConfigMainDialog,
                    [&](FakeWindow& main) {
                      stayed = main.IsShown();
                      main.PressEscape();
                    })
          .AnswerMessage(MessageAnswer::kNo);
    }
    CConfigMainDlg main(host);
    main.DoModal();
    EXPECT_TRUE(host.Done());
    EXPECT_EQ(stayed, c.stays);
    const test::FakeMessage& question = host.Messages()[0];
    EXPECT_EQ(question.text, kStoreQuestion);
    EXPECT_EQ(question.icon, MessageIcon::kWarning);
    EXPECT_EQ(question.buttons, MessageButtons::kYesNoCancel);
    LineList expected = kOpeningReads;
    if (c.stores) expected.push_back("AT$S\r");
    EXPECT_EQ(Lines(), expected);
  }
}

TEST_F(MainWindowTest, AboutBoxReadsTheVersionEachTimeFromButtonAndMenu) {
  std::vector<std::string> versions;
  std::vector<int> parents;
  auto readVersion = [&](FakeWindow& about) {
    versions.push_back(about.ItemText(kIdFirmwareVersion));
    // A box without a parent is recorded as 0, which fails the comparison at the end without
    // following a null pointer.
    parents.push_back(about.Parent() ? about.Parent()->TemplateId() : 0);
    about.Click(kIdOk);
  };
  std::vector<std::pair<std::string, int>> entries;
  bool icon = false;
  host_
      .OnDialog(kConfigMainDialog,
                [&](FakeWindow& main) {
                  entries = main.MenuEntries();
                  icon = main.IconShown();
                  main.Click(kIdAbout);
                })
      .OnDialog(kAboutDialog, readVersion)
      .OnDialog(kConfigMainDialog,
                [](FakeWindow& main) {
                  main.ChooseSystemCommand(0xF060);  // the system's own: nothing of ours
                  // Windows uses the low four bits of a system command for itself, so a handler
                  // has to mask them off before comparing. With 0x3 added, the entry must still
                  // open the box.
                  main.ChooseSystemCommand(kIdmAboutBox | 0x3);
                })
      .OnDialog(kAboutDialog, readVersion);
  Leave();
  Run();
  // The list is compared whole, so the entry must be there exactly once, with its text and its
  // command.
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, int>>{{"バージョン情報 (&A)...", kIdmAboutBox}}));
  EXPECT_TRUE(icon);
  EXPECT_EQ(versions, (std::vector<std::string>{"2.05", "2.05"}));
  EXPECT_EQ(parents, (std::vector<int>{kConfigMainDialog, kConfigMainDialog}));
  const LineList sent = Lines();
  // Two openings must give two reads. A version kept from the first box would show the same 2.05
  // but leave the count at 1.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "ATI3\r"), 2);
}

TEST_F(MainWindowTest, HelpButtonAndF1OpenTheHelpOverTheMainWindow) {
  host_.OnDialog(kConfigMainDialog, [](FakeWindow& main) {
    main.Click(kIdHelp);
    main.PressHelpKey();
  });
  Leave();
  Run();
  // Two requests are expected, one from the button and one from the key, both naming the main
  // window's template.
  EXPECT_EQ(host_.HelpRequests(), (std::vector<int>{kConfigMainDialog, kConfigMainDialog}));
  EXPECT_EQ(Lines(), kOpeningReads) << "help sends nothing";
}

}  // namespace
}  // namespace ta
