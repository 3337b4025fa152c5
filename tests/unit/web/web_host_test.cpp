// The browser host over a stand-in page: its modal loop, the page's events to
// the logic, the step once shown, timers on the page's clock, message boxes,
// the stored port, the help, the end from outside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/host/text_fit.h"
#include "desktop/web/program_host.h"
#include "desktop/web/ui_language.h"
#include "serial/channel.h"
#include "sim/simulated_serial_device.h"
#include "tests/support/fake_page.h"

namespace ta {
namespace {

using test::FakePage;
using Kind = PageEvent::Kind;

constexpr int kButton = 10;
constexpr int kLabel = 11;
constexpr int kCheck = 12;
// The low four bits stay clear, since a window menu command may arrive with them set: 0x12 still
// means this entry.
constexpr int kAbout = 0x10;

// The label carries an id so that a test can address a click to it. The resource id is a parameter
// because the host can treat one such id as the port choice.
DialogTemplate TestTemplate(int resourceId = 100) {
  return DialogTemplate{resourceId,
                        "テスト",
                        100,
                        50,
                        kDialogPlain,
                        {PushButton(kIdOk, "OK", {5, 30, 40, 14}, kDefaultButton),
                         PushButton(kIdCancel, "キャンセル", {50, 30, 40, 14}),
                         PushButton(kButton, "ボタン", {5, 5, 40, 14}),
                         StaticText("ラベル", {50, 5, 40, 8}, kStyleNone, kLabel),
                         CheckBox(kCheck, "チェック", {50, 15, 40, 10})}};
}

// Writes down what reaches it.
class RecordingLogic : public DialogLogic {
 public:
  explicit RecordingLogic(DialogHost& host, int resourceId = 100)
      : DialogLogic(host, TestTemplate(resourceId)) {}
  std::vector<std::string> heard;
  std::function<void()> onInit;
  std::function<void(int)> onCommand;

  // The call is noted before the hook runs, so init is on the list even when the hook ends the
  // window.
  void OnInitDialog() override {
    heard.push_back("init");
    if (onInit) onInit();
  }
  // The base class ends the window with kIdOk; without that call DoModal would keep waiting.
  void OnOK() override {
    heard.push_back("ok");
    DialogLogic::OnOK();
  }
  void OnCancel() override {
    heard.push_back("cancel");
    DialogLogic::OnCancel();
  }
  void OnCommand(int id) override {
    heard.push_back("command " + std::to_string(id));
    if (onCommand) onCommand(id);
  }
  void OnSysCommand(int command) override {
    heard.push_back("syscommand " + std::to_string(command));
  }
  void OnHelp() override { heard.push_back("help"); }
};

class WebHostTest : public testing::Test {
 protected:
  // The page and the host share this clock, so time moves for both at once. Members are built in
  // order of declaration: the page needs the clock, and the host needs both.
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  FakePage page_{clock_};
  WebProgramHost host_{"taconfig", page_, clock_};

  // A step that posts `event` to the innermost window once one is up.
  static FakePage::Step Send(Kind kind, int id = 0) {
    // A step that returns false is kept and tried again; true uses it up. The innermost window is
    // looked up when the step runs, so the same helper serves dialogs and message boxes.
    return [kind, id](FakePage& page) {
      if (!page.Innermost()) return false;
      page.Post({kind, page.Innermost(), id});
      return true;
    };
  }
};

TEST_F(WebHostTest, EachEventReachesItsHandlerAndTheWindowGoesWithTheRun) {
  struct Case {
    Kind kind;
    int id;
    std::vector<std::string> heard;
    int result;
  };
  const Case cases[] = {
      {Kind::kClick, kIdOk, {"init", "ok"}, kIdOk},
      {Kind::kClick, kIdCancel, {"init", "cancel"}, kIdCancel},
      {Kind::kCancel, 0, {"init", "cancel"}, kIdCancel},
  };
  for (const Case& c : cases) {
    RecordingLogic logic(host_);
    page_.Then(Send(Kind::kHelp));
    page_.Then(Send(Kind::kClick, kButton));
    page_.Then(Send(Kind::kClick, kLabel));  // a label sends nothing
    page_.Then(Send(Kind::kClick, kCheck));
    page_.Then(Send(Kind::kSysCommand, kAbout + 3));  // not one of the window's entries
    page_.Then(Send(c.kind, c.id));
    EXPECT_EQ(logic.DoModal(), c.result);
    // Of the five events common to the cases three are heard: the label, 11, and the menu command,
    // 0x13, leave no entry.
    std::vector<std::string> expected{"init", "help", "command 10", "command 12"};
    expected.insert(expected.end(), c.heard.begin() + 1, c.heard.end());
    EXPECT_EQ(logic.heard, expected);
    EXPECT_EQ(logic.Window(), nullptr);
    EXPECT_TRUE(page_.At(page_.Opened().back()).closed);
  }
}

TEST_F(WebHostTest, TheWindowMenuSendsItsOwnEntriesOnly) {
  RecordingLogic logic(host_);
  // Appended in OnInitDialog, because the logic has a window only while its run lasts.
  logic.onInit = [&] { logic.Window()->AppendSystemMenuEntry("バージョン情報", kAbout); };
  page_.Then(Send(Kind::kSysCommand, 0x20));        // no entry of ours
  // 0x12 without its low four bits is 0x10, the entry appended above, whereas 0x20 matches none.
  // The logic receives the command as sent, hence 18 and not 16.
  page_.Then(Send(Kind::kSysCommand, kAbout + 2));  // the low four bits are the system's
  page_.Then(Send(Kind::kCancel));
  logic.DoModal();
  EXPECT_EQ(logic.heard, (std::vector<std::string>{"init", "syscommand 18", "cancel"}));
  EXPECT_EQ(page_.At(1).menu,
            (std::vector<std::pair<std::string, int>>{{"バージョン情報", kAbout}}));
}

TEST_F(WebHostTest, InputQueuedForAWindowBelowTheInnermostIsDropped) {
  RecordingLogic outer(host_, 100);
  RecordingLogic inner(host_, 200);
  // The inner run is started from inside the outer handler, so the outer loop waits below it until
  // the inner window ends.
  outer.onCommand = [&](int) { inner.DoModal(outer.Window()); };
  page_.Then(Send(Kind::kClick, kButton));
  page_.Then([](FakePage& page) {
    // The page counts its windows from 1 in the order they open, so 2 means that the inner one is
    // up.
    if (page.Innermost() != 2) return false;
    page.Post({Kind::kClick, 1, kIdOk});  // the outer window, under the inner one
    page.Post({Kind::kCancel, 2, 0});
    return true;
  });
  page_.Then(Send(Kind::kCancel));
  outer.DoModal();
  // An ok in this list would mean that the click posted to the covered window was delivered or
  // kept for later.
  EXPECT_EQ(outer.heard, (std::vector<std::string>{"init", "command 10", "cancel"}));
  EXPECT_EQ(inner.heard, (std::vector<std::string>{"init", "cancel"}));
  EXPECT_EQ(page_.At(2).parent, 1);
}

TEST_F(WebHostTest, StepsAskedForRunOnceTheWindowIsShownAndNeverAfterItEnded) {
  RecordingLogic logic(host_);
  std::vector<std::string> ran;
  bool shownWhenRun = false;
  logic.onInit = [&] {
    // The steps form a queue. The first adds a third behind the second, and the second ends the
    // window, so the third is dropped instead of running against a window that is gone.
    logic.Window()->RunWhenShown([&] {
      shownWhenRun = page_.At(1).shown;
      ran.push_back("first");
      // Asked once up: runs from the loop, after this step.
      logic.Window()->RunWhenShown([&] { ran.push_back("later"); });
      ran.push_back("first done");
    });
    logic.Window()->RunWhenShown([&] {
      ran.push_back("second");
      logic.Window()->EndDialog(kIdOk);
    });
  };
  EXPECT_EQ(logic.DoModal(), kIdOk);
  EXPECT_TRUE(shownWhenRun);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first done", "second"}));
}

TEST_F(WebHostTest, AWindowEndedInOnInitDialogIsNeverShown) {
  RecordingLogic logic(host_);
  logic.onInit = [&] { logic.Window()->EndDialog(7); };
  EXPECT_EQ(logic.DoModal(), 7);
  EXPECT_FALSE(page_.At(1).shown);
  EXPECT_TRUE(page_.At(1).closed);
}

TEST_F(WebHostTest, FocusGoesToTheFirstTabStopUnlessTheLogicGaveIt) {
  RecordingLogic first(host_);
  page_.Then(Send(Kind::kCancel));
  first.DoModal();
  // No control is named to the page here, which leaves the choice of the first tab stop to it.
  EXPECT_EQ(page_.At(1).focus, kNoControlId);
  RecordingLogic second(host_);
  second.onInit = [&] { second.Window()->FocusItem(kButton); };
  page_.Then(Send(Kind::kCancel));
  second.DoModal();
  EXPECT_EQ(page_.At(2).focus, kButton);
}

TEST_F(WebHostTest, TimersTickOnThePagesClockAndATickThatEndsTheWindowEndsTheRun) {
  RecordingLogic logic(host_);
  std::vector<std::int64_t> ticks;
  const std::int64_t start = clock_->NowMs();
  std::unique_ptr<RepeatingTimer> timer;
  // Declared before it is assigned, because the tick itself has to reach the timer to stop it.
  timer = host_.MakeTimer([&] {
    ticks.push_back(clock_->NowMs() - start);
    // As the progress window ends: its ticker stopped, so no timer is left to wake the loop.
    if (ticks.size() == 3) {
      timer->Stop();
      logic.Window()->EndDialog(kIdOk);
    }
  });
  logic.onInit = [&] { timer->Start(std::chrono::milliseconds(100)); };
  EXPECT_EQ(logic.DoModal(), kIdOk);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300}));
  // No value means that no timer is running, so the loop had none left to wake it when the window
  // ended.
  EXPECT_EQ(host_.UntilNextTimer(), std::nullopt);
}

TEST_F(WebHostTest, ATickDoesNotRunAgainInsideItselfUnlessStartedAnew) {
  int ticks = 0;
  int nested = 0;
  std::unique_ptr<RepeatingTimer> timer;
  bool restart = false;
  timer = host_.MakeTimer([&] {
    ++ticks;
    // A second count can only come from the RunDueTimers call inside the first tick; returning
    // here keeps it from nesting further.
    if (ticks > 1) {
      ++nested;
      return;
    }
    // Starting anew inside the tick lifts the bar on nesting: the clock then moves 50 ms, past the
    // new due time of 10 ms, and the inner call runs the tick once, not once for each of the five
    // periods.
    if (restart) timer->Start(std::chrono::milliseconds(10));
    // A step that waits on the link: the idle hook runs the due timers.
    clock_->Advance(std::chrono::milliseconds(50));
    host_.RunDueTimers();
  });
  timer->Start(std::chrono::milliseconds(10));
  clock_->Advance(std::chrono::milliseconds(10));
  host_.RunDueTimers();
  EXPECT_EQ(nested, 0);
  // Counted from 0 again, since the callback tells an outer tick from a nested one by this number.
  ticks = 0;
  restart = true;
  clock_->Advance(std::chrono::milliseconds(10));
  host_.RunDueTimers();
  EXPECT_EQ(nested, 1);
}

TEST_F(WebHostTest, MessageBoxesCarryTheProgramsNameAndAnswerClosedByTheirRule) {
  struct Case {
    MessageButtons buttons;
    std::optional<MessageAnswer> pressed;  // none: closed (Esc)
    MessageAnswer answer;
  };
  // Closing a box answers Cancel where there is such a button, No for a plain yes or no question,
  // and OK when that is the only button.
  const Case cases[] = {
      {MessageButtons::kYesNoCancel, MessageAnswer::kNo, MessageAnswer::kNo},
      {MessageButtons::kYesNoCancel, std::nullopt, MessageAnswer::kCancel},
      {MessageButtons::kYesNo, std::nullopt, MessageAnswer::kNo},
      {MessageButtons::kOkCancel, std::nullopt, MessageAnswer::kCancel},
      {MessageButtons::kOk, std::nullopt, MessageAnswer::kOk},
  };
  for (const Case& c : cases) {
    // The answer is queued first, because ShowMessage returns only once the box is answered.
    if (c.pressed) {
      page_.Then(Send(Kind::kAnswer, static_cast<int>(*c.pressed)));
    } else {
      page_.Then(Send(Kind::kCancel));
    }
    EXPECT_EQ(host_.ShowMessage(nullptr, "よろしいですか？", MessageIcon::kQuestion, c.buttons),
              c.answer);
    const FakePage::Window& box = page_.At(page_.Opened().back());
    EXPECT_TRUE(box.box && box.closed);
    EXPECT_NE(box.json.find("\"caption\":\"taconfig\""), std::string::npos) << box.json;
  }
  EXPECT_NE(page_.At(1).json.find("\"label\":\"いいえ\""), std::string::npos);
}

TEST_F(WebHostTest, ClosingTheOpenDialogsEndsWindowsAndBoxesWithoutTheirQuestions) {
  RecordingLogic logic(host_);
  MessageAnswer answer = MessageAnswer::kYes;
  logic.onInit = [&] {
    logic.Window()->RunWhenShown([&] {
      answer = host_.ShowMessage(logic.Window(), "?", MessageIcon::kQuestion,
                                 MessageButtons::kYesNoCancel);
    });
  };
  page_.Then([&](FakePage& page) {
    if (!page.Innermost() || !page.At(page.Innermost()).box) return false;
    // Called while the box runs inside a step of the window, so two loops have to unwind, the
    // box's first and then the window's.
    host_.CloseOpenDialogs();
    return true;
  });
  EXPECT_EQ(logic.DoModal(), kIdCancel);
  EXPECT_EQ(answer, MessageAnswer::kCancel);
  // No cancel is heard: the window ends without OnCancel, where a logic could still ask the user
  // something.
  EXPECT_EQ(logic.heard, (std::vector<std::string>{"init"}));
}

TEST_F(WebHostTest, ThePortChoiceWindowRunsAsTheBrowsersChooser) {
  constexpr int kPortChoice = 103;
  host_.SetPortChoiceWindow(kPortChoice);
  // The chooser's answer, for the chooser opened last.
  auto answer = [](std::optional<MessageAnswer> chosen) {
    return [chosen](FakePage& page) {
      if (page.Choosers().empty()) return false;
      if (chosen) {
        page.Post({Kind::kAnswer, page.Choosers().back(), static_cast<int>(*chosen)});
      } else {
        page.Post({Kind::kCancel, page.Choosers().back(), 0});  // the page's prompt closed
      }
      return true;
    };
  };
  struct Case {
    std::optional<MessageAnswer> chosen;
    int result;
  };
  for (const Case& c : {Case{MessageAnswer::kOk, kIdOk}, Case{MessageAnswer::kCancel, kIdCancel},
                        Case{std::nullopt, kIdCancel}}) {
    // The resource id is what makes the host run this window as a chooser.
    RecordingLogic choice(host_, kPortChoice);
    page_.Then(answer(c.chosen));
    EXPECT_EQ(choice.DoModal(), c.result);
    EXPECT_TRUE(choice.heard.empty()) << "the COM1–COM9 window's logic never runs";
  }
  EXPECT_EQ(page_.Choosers().size(), 3u);
  EXPECT_TRUE(page_.Opened().empty()) << "no window of its own";

  // Ending from outside while the user chooses ends the choice.
  RecordingLogic choice(host_, kPortChoice);
  page_.Then([&](FakePage& page) {
    // The choosers of the three cases stay on the list, so a fourth means that this one is open.
    if (page.Choosers().size() < 4) return false;
    host_.CloseOpenDialogs();
    return true;
  });
  EXPECT_EQ(choice.DoModal(), kIdCancel);

  // Every other window is a window.
  RecordingLogic other(host_);
  page_.Then(Send(Kind::kCancel));
  EXPECT_EQ(other.DoModal(), kIdCancel);
  EXPECT_EQ(page_.Opened().size(), 1u);
}

TEST_F(WebHostTest, TheStoredPortIsNoneUntilOneIsStored) {
  EXPECT_EQ(host_.StoredPort(), "");
  host_.StorePort("COM3");
  EXPECT_EQ(page_.Storage().at("ZEL/taconfig/Setting/Port"), "COM3");
  EXPECT_EQ(host_.StoredPort(), "COM3");
}

TEST_F(WebHostTest, TheHelpOpensInANewTabAndARefusedTabIsTold) {
  host_.OpenHelp(nullptr);
  EXPECT_TRUE(page_.OpenedTabs().empty()) << "no guide, no help";
  host_.SetHelpGuide("taconfig-help.html");
  host_.OpenHelp(nullptr);
  EXPECT_EQ(page_.OpenedTabs(), std::vector<std::string>{"taconfig-help.html"});
  EXPECT_TRUE(page_.Opened().empty());
  page_.RefuseTabs();
  // Queued ahead of the call, since OpenHelp waits for the message box about the refused tab.
  page_.Then(Send(Kind::kAnswer, static_cast<int>(MessageAnswer::kOk)));
  host_.OpenHelp(nullptr);
  ASSERT_EQ(page_.Opened().size(), 1u);
  EXPECT_NE(page_.At(1).json.find("ﾍﾙﾌﾟの起動に失敗しました。"), std::string::npos);
}

TEST_F(WebHostTest, APageGoingAwayAbandonsTheLinkInAWaitAndEndsTheProgramFromTheLoop) {
  const ScopedSerialBackend backend(std::make_shared<sim::SimulatedSerialDevice>(clock_), clock_);
  ASSERT_TRUE(PortOpen("COM1"));
  // Clears an abandonment left from before, so the one seen below can only come from this test.
  ResumeLink();
  int endRequests = 0;
  host_.WatchTermination([&] {
    ++endRequests;
    host_.CloseOpenDialogs();
  });
  RecordingLogic logic(host_);
  page_.Then([&](FakePage& page) {
    page.RequestEnd();
    // A step waiting on the link hears it at its idle hook, before the loop does.
    const std::int64_t before = clock_->NowMs();
    ReadUntil("OK\r\n", 5);
    EXPECT_TRUE(LinkAbandoned());
    EXPECT_LT(clock_->NowMs() - before, 100) << "at the first idle hook, not at the time limit";
    // Abandoning the link and ending the program are separate: the wait does the first, and the
    // handler is called only when control is back in the loop.
    EXPECT_EQ(endRequests, 0);
    return true;
  });
  EXPECT_EQ(logic.DoModal(), kIdCancel);
  EXPECT_EQ(endRequests, 1);
  // The handler refers to locals of this test, while the host belongs to the fixture and outlives
  // them, so it is taken out before they go.
  host_.WatchTermination({});
  ResumeLink();
}

// The stand-in measures 2 pixels a dialog unit and 6 pixels a character at 9 points.
TEST_F(WebHostTest, TextsThatDoNotFitWidenIntoTheirLineOrAreSetSmaller) {
  struct FittingLogic : DialogLogic {
    explicit FittingLogic(DialogHost& host)
        : DialogLogic(host,
                      DialogTemplate{
                          300,
                          "テスト",
                          150,
                          80,
                          kDialogPlain,
                          {
                              // 20 characters in 80 pixels, a button at 200
                              StaticText("あいうえおかきくけこさしすせそたちつてと", {5, 5, 40, 8}),
                              PushButton(kButton, "押す", {100, 5, 40, 14}),
                              // fits as it is
                              StaticText("短い", {5, 20, 40, 8}),
                              // keeps its width: 12 characters in 60 pixels
                              PushButton(kIdOk, "ＯＫＯＫＯＫＯＫＯＫＯＫ", {5, 40, 30, 14},
                                         kDefaultButton),
                              // no room on its line, not even at the smallest
                              CheckBox(kCheck, "ながいながいながいながい", {5, 60, 10, 10}),
                              PushButton(kIdCancel, "取消", {16, 60, 40, 14}),
                          }}) {}
    // Although it ends before it is shown, the window still has its texts measured.
    void OnInitDialog() override { Window()->EndDialog(kIdOk); }
  } logic(host_);
  logic.DoModal();
  using Fit = std::pair<int, double>;
  // Keyed by the item's place in the template; items that fit are absent. Item 0 needs 20 x 6 =
  // 120 pixels and has 80; its line is free from 10 to the button at 200, and it gets 188, ending
  // 2 short of it. Item 3 needs 72 in 60, so 9 x 60 / 72 = 7.5 points. Item 4 needs 72 in 20,
  // which would be 2.5 points, and stops at the smallest size.
  EXPECT_EQ(page_.At(1).fits,
            (std::map<int, Fit>{
                {0, Fit{188, 9.0}}, {3, Fit{60, 7.5}}, {4, Fit{20, kSmallestFittingPointSize}}}));
}

TEST_F(WebHostTest, TheSingleInstanceIsThePagesLock) {
  EXPECT_TRUE(host_.ClaimSingleInstance());
  // The second claim asks the page again instead of repeating the first answer.
  page_.SetLockHeld(false);
  EXPECT_FALSE(host_.ClaimSingleInstance());
}

TEST(WebUiTranslation, JapaneseUnlessTheBrowserSpeaksAnotherLanguage) {
  // An empty function stands for no translation, which leaves the Japanese texts as they are.
  EXPECT_FALSE(WebUiTranslation("ja-JP"));
  EXPECT_FALSE(WebUiTranslation("ja"));
  EXPECT_FALSE(WebUiTranslation(""));
  const auto english = WebUiTranslation("en-GB");
  ASSERT_TRUE(english);
  EXPECT_EQ(english("DialogTemplate", "終了"), "Exit");
  EXPECT_TRUE(WebUiTranslation("de-DE"));
}

}  // namespace
}  // namespace ta
