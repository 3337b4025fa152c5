// The host's contract (desktop/host/contract.md) as one typed test suite that
// every host runs: the fake host (tests/unit/host), Qt (tests/gui) and Win32
// under wine (tests/windows). A host's test gives it a factory, a type with
//
//   static std::unique_ptr<test::ContractDriver> Make();
//
// and instantiates the suite with INSTANTIATE_TYPED_TEST_SUITE_P(Name,
// HostContract, Factory). The suite itself knows no toolkit: what a user does
// to a window goes through the driver, and everything else through the host.
// Include it in one source file of a test program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/host/program_host.h"
#include "serial/channel.h"
#include "serial/clock.h"
#include "serial/serial_device.h"

namespace ta::test {

// A host and the hand of its user.
class ContractDriver {
 public:
  virtual ~ContractDriver() = default;

  virtual ProgramHost& Host() = 0;

  // What the user does to a window that is up, each done when the call returns.
  // A click on a push button, check box or radio button.
  virtual void Click(DialogWindow& window, int id) = 0;
  // Keys typed into edit `id`, which need not have the focus.
  virtual void Type(DialogWindow& window, int id, std::string_view text) = 0;
  enum class Key { kEnter, kEscape, kHelp };
  virtual void Press(DialogWindow& window, Key key) = 0;
  virtual void PressCloseBox(DialogWindow& window) = 0;
  // The last entry of the window menu.
  virtual void ChooseLastMenuEntry(DialogWindow& window) = 0;

  // The next message box stays up while time passes, and the user closes it
  // with its close box once `closeWhen` holds; with no `closeWhen`, only the
  // program's CloseOpenDialogs ends it.
  virtual void OnNextMessage(std::function<bool()> closeWhen) = 0;
};

namespace contract {

using std::chrono::milliseconds;

constexpr int kDigits = 101;                                // digits only, at most 4
constexpr int kText = 102;                                  // anything, at most 3
constexpr int kRadioA = 103, kRadioB = 104, kRadioC = 105;  // A B | C
constexpr int kCheck = 106;
constexpr int kRadioD = 107;  // a group of its own, after the check box
constexpr int kCombo = 108, kField = 109, kButton = 110;
constexpr int kAboutCommand = 0x20;
constexpr milliseconds kTick{10};

inline DialogTemplate Form(int resourceId = 500) {
  return {resourceId,
          "契約",
          220,
          130,
          kDialogPlain,
          {Edit(kDigits, {5, 5, 60, 12}, 4), Edit(kText, {70, 5, 60, 12}, 3, kStyleNone),
           RadioButton(kRadioA, "A", {5, 20, 30, 10}), RadioButton(kRadioB, "B", {40, 20, 30, 10}),
           RadioButton(kRadioC, "C", {75, 20, 30, 10}, kGroupStart),
           CheckBox(kCheck, "有効", {5, 35, 60, 10}), RadioButton(kRadioD, "D", {75, 35, 30, 10}),
           ComboBox(kCombo, {5, 50, 60, 60}, {"一", "二"}), Field(kField, "", {5, 65, 100, 20}),
           PushButton(kButton, "押す", {110, 5, 40, 14}),
           PushButton(kIdOk, "OK", {170, 110, 40, 14}, kDefaultButton),
           PushButton(kIdCancel, "取消", {120, 110, 40, 14})}};
}

// A dialog whose handlers are the test's: it records what reached it, and
// ends on OK and Cancel only when `mayEnd` says so.
class Logic : public DialogLogic {
 public:
  explicit Logic(DialogHost& host, int resourceId = 500) : DialogLogic(host, Form(resourceId)) {}

  std::function<void()> onInit;
  std::function<void(int)> onCommand;
  bool mayEnd = false;
  std::vector<std::string> calls;

  void OnInitDialog() override {
    Window()->AppendSystemMenuEntry("バージョン情報", kAboutCommand);
    if (onInit) onInit();
  }
  void OnOK() override {
    calls.push_back("ok");
    if (mayEnd) DialogLogic::OnOK();
  }
  void OnCancel() override {
    calls.push_back("cancel");
    if (mayEnd) DialogLogic::OnCancel();
  }
  void OnCommand(int id) override {
    calls.push_back("command " + std::to_string(id));
    if (onCommand) onCommand(id);
  }
  void OnSysCommand(int command) override { calls.push_back("system " + std::to_string(command)); }
  void OnHelp() override { calls.push_back("help"); }

  // Runs `step` once the window is up.
  void WhenShown(std::function<void(DialogWindow&)> step) {
    onInit = [this, step] { Window()->RunWhenShown([this, step] { step(*Window()); }); };
  }
};

// A port whose reply comes once `ready` holds. Every wait lets a little real
// time pass (real toolkits' timers count it) and moves the link's clock on by
// the whole wait, so the link runs its idle hook at every one.
class ReplyOnceReady : public SerialDevice {
 public:
  ReplyOnceReady(std::shared_ptr<ManualClock> clock, std::function<bool()> ready)
      : clock_(std::move(clock)), ready_(std::move(ready)) {}

  bool Open(const std::string&) override { return open_ = true; }
  bool Configure(std::int32_t) override { return true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  long Write(const char*, std::size_t size) override { return static_cast<long>(size); }
  WaitResult WaitWritable(std::chrono::milliseconds) override { return WaitResult::kReady; }
  WaitResult WaitDrained(std::chrono::milliseconds) override { return WaitResult::kReady; }
  long OutputQueued() override { return 0; }
  long InputQueued() override { return Pending() ? static_cast<long>(kReply.size()) : 0; }
  long Read(char* buffer, std::size_t size) override {
    if (!Pending()) return 0;
    const std::size_t count = std::min(size, kReply.size());
    std::copy_n(kReply.begin(), count, buffer);
    sent_ = true;
    return static_cast<long>(count);
  }
  WaitResult WaitReadable(std::chrono::milliseconds timeout) override {
    if (Pending()) return WaitResult::kReady;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    clock_->Advance(timeout);
    return WaitResult::kTimeout;
  }
  PortError LastError() const override { return {}; }

  static constexpr std::string_view kReply = "OK\r\n";

 private:
  bool Pending() { return !sent_ && ready_(); }

  std::shared_ptr<ManualClock> clock_;
  std::function<bool()> ready_;
  bool open_ = false;
  bool sent_ = false;
};

// What a box answers that was closed without a button, for the kinds of box
// that every platform lets the user close (a Yes/No box on Win32 has no close box).
struct ClosedBox {
  MessageButtons buttons;
  MessageAnswer answer;
};
inline constexpr ClosedBox kClosableBoxes[] = {
    {MessageButtons::kOk, MessageAnswer::kOk},
    {MessageButtons::kOkCancel, MessageAnswer::kCancel},
    {MessageButtons::kYesNoCancel, MessageAnswer::kCancel},
};

// Lets the link wait on a port for `duration` of its clock, running its idle
// hook all along (as reads of a slow adapter do).
inline void WaitOnTheLink(milliseconds duration) {
  auto clock = std::make_shared<ManualClock>();
  const std::int64_t end = clock->NowMs() + duration.count();
  ScopedSerialBackend backend(
      std::make_shared<ReplyOnceReady>(clock, [clock, end] { return clock->NowMs() >= end; }),
      clock);
  if (PortOpen("COM1")) ReadUntil(std::string(ReplyOnceReady::kReply), 3);
  PortClose();
}

}  // namespace contract

template <typename Factory>
class HostContract : public ::testing::Test {
 protected:
  void SetUp() override { driver_ = Factory::Make(); }
  void TearDown() override { ResumeLink(); }

  ContractDriver& User() { return *driver_; }
  ProgramHost& Host() { return driver_->Host(); }

 private:
  std::unique_ptr<ContractDriver> driver_;
};

TYPED_TEST_SUITE_P(HostContract);

// One window takes every action in turn (a window costs its time under wine).
TYPED_TEST_P(HostContract, EachUserActionReachesItsHandlerAndTheWindowStaysUntilTheLogicEndsIt) {
  using contract::Logic;
  using Key = ContractDriver::Key;
  struct Case {
    const char* name;
    std::function<void(ContractDriver&, DialogWindow&)> act;
    std::vector<std::string> calls;
  } const cases[] = {
      {"the OK button", [](auto& user, auto& w) { user.Click(w, kIdOk); }, {"ok"}},
      {"Enter", [](auto& user, auto& w) { user.Press(w, Key::kEnter); }, {"ok"}},
      {"the Cancel button", [](auto& user, auto& w) { user.Click(w, kIdCancel); }, {"cancel"}},
      {"Esc", [](auto& user, auto& w) { user.Press(w, Key::kEscape); }, {"cancel"}},
      {"the close box", [](auto& user, auto& w) { user.PressCloseBox(w); }, {"cancel"}},
      {"a push button",
       [](auto& user, auto& w) { user.Click(w, contract::kButton); },
       {"command 110"}},
      {"a check box",
       [](auto& user, auto& w) { user.Click(w, contract::kCheck); },
       {"command 106"}},
      {"a radio button",
       [](auto& user, auto& w) { user.Click(w, contract::kRadioB); },
       {"command 104"}},
      {"the window menu's entry",
       [](auto& user, auto& w) { user.ChooseLastMenuEntry(w); },
       {"system 32"}},
      {"F1", [](auto& user, auto& w) { user.Press(w, Key::kHelp); }, {"help"}},
  };
  Logic logic(this->Host());
  logic.WhenShown([&](DialogWindow& window) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::size_t before = logic.calls.size();
      c.act(this->User(), window);
      EXPECT_EQ(std::vector<std::string>(logic.calls.begin() + static_cast<long>(before),
                                         logic.calls.end()),
                c.calls);
      EXPECT_TRUE(window.IsShown()) << "the logic did not end it";
    }
    window.EndDialog(77);
  });
  EXPECT_EQ(logic.DoModal(), 77);
}

TYPED_TEST_P(HostContract, OkAndCancelEndTheRunWithTheirIdsAndTheLogicIsLetGo) {
  using Key = ContractDriver::Key;
  for (const auto& end : {std::pair{Key::kEnter, kIdOk}, {Key::kEscape, kIdCancel}}) {
    const Key key = end.first;
    contract::Logic logic(this->Host());
    logic.mayEnd = true;
    bool checkedAfterClick = false;
    logic.WhenShown([&](DialogWindow& window) {
      this->User().Click(window, contract::kCheck);
      checkedAfterClick = window.IsItemChecked(contract::kCheck);
      this->User().Press(window, key);
    });
    EXPECT_EQ(logic.DoModal(), end.second);
    EXPECT_TRUE(checkedAfterClick) << "the click checked it before the logic heard of it";
    EXPECT_EQ(logic.Window(), nullptr);
  }
}

TYPED_TEST_P(HostContract, ControlsAreReadAndSetByIdAndRadioButtonsKeepToTheirGroups) {
  using namespace contract;
  Logic logic(this->Host());
  bool shownInInit = false;
  std::string lines;
  int inList = -2, outside = -2;
  std::vector<bool> byProgram, byUser;
  const auto radios = [](const DialogWindow& window) {
    std::vector<bool> checked;
    for (int id : {kRadioA, kRadioB, kRadioC, kRadioD}) checked.push_back(window.IsItemChecked(id));
    return checked;
  };
  logic.onInit = [&] {
    DialogWindow& window = *logic.Window();
    shownInInit = window.IsShown();
    window.SetItemText(kField, "一行\n二行");
    lines = window.ItemText(kField);
    window.SetItemComboIndex(kCombo, 1);
    inList = window.ItemComboIndex(kCombo);
    window.SetItemComboIndex(kCombo, 2);
    outside = window.ItemComboIndex(kCombo);
    window.CheckItem(kRadioC, true);  // another group: A and B stay as they are
    window.CheckItem(kRadioA, true);
    window.CheckItem(kRadioB, true);
    window.CheckItem(kRadioD, true);  // a group of its own: C stays
    byProgram = radios(window);
    window.RunWhenShown([&] {
      this->User().Click(*logic.Window(), kRadioA);
      byUser = radios(*logic.Window());
      logic.Window()->EndDialog(kIdOk);
    });
  };
  EXPECT_EQ(logic.DoModal(), kIdOk);
  EXPECT_TRUE(shownInInit);
  EXPECT_EQ(lines, "一行\n二行");
  EXPECT_EQ(inList, 1);
  EXPECT_EQ(outside, -1) << "an index outside the list selects none";
  EXPECT_EQ(byProgram, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(byUser, (std::vector<bool>{true, false, true, true}));
}

TYPED_TEST_P(HostContract, TypingKeepsToTheEditsRulesAndFocusSelectsAnEditsWholeText) {
  using namespace contract;
  Logic logic(this->Host());
  std::string digits, text, programs, replaced, replacedText;
  logic.WhenShown([&](DialogWindow& window) {
    this->User().Type(window, kDigits, "1a23456");
    digits = window.ItemText(kDigits);
    this->User().Type(window, kText, "abcd");
    text = window.ItemText(kText);
    window.SetItemText(kDigits, "1234567890");
    programs = window.ItemText(kDigits);
    window.FocusItem(kDigits);
    this->User().Type(window, kDigits, "9");
    replaced = window.ItemText(kDigits);
    window.SetItemText(kText, "xy");
    window.FocusItem(kText);
    this->User().Type(window, kText, "z");
    replacedText = window.ItemText(kText);
    window.EndDialog(kIdOk);
  });
  logic.DoModal();
  EXPECT_EQ(digits, "1234") << "letters refused, digits up to the typing limit";
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(programs, "1234567890") << "the program's own text in full";
  EXPECT_EQ(replaced, "9") << "the focus selected the whole text, and typing replaced it";
  EXPECT_EQ(replacedText, "z");
}

// A step asked for while the window opens waits for it to be up, even while
// the link waits in the opening and keeps the windows alive meanwhile.
TYPED_TEST_P(HostContract, StepsRunOnceTheWindowIsUpInOrderAndNeverOnceItHasEnded) {
  using namespace contract;
  Logic logic(this->Host());
  std::vector<std::string> steps;
  bool initDone = false;
  logic.onInit = [&] {
    logic.Window()->RunWhenShown([&] {
      steps.push_back(initDone && logic.Window()->IsShown() ? "first, up" : "first, too early");
      logic.Window()->RunWhenShown([&] {
        steps.push_back("asked by the first");
        this->User().Click(*logic.Window(), kButton);
      });
    });
    WaitOnTheLink(milliseconds(200));
    initDone = true;
  };
  logic.onCommand = [&](int) {
    logic.Window()->RunWhenShown([&] { steps.push_back("asked while ending"); });
    logic.Window()->EndDialog(kIdOk);
  };
  EXPECT_EQ(logic.DoModal(), kIdOk);
  // Another run gives a step still waiting every chance to run.
  Logic next(this->Host(), 501);
  next.WhenShown([](DialogWindow& window) { window.EndDialog(kIdOk); });
  next.DoModal();
  EXPECT_EQ(steps, (std::vector<std::string>{"first, up", "asked by the first"}));
}

TYPED_TEST_P(HostContract, AWindowEndedWhileItOpensNeverShows) {
  contract::Logic logic(this->Host());
  bool shownAfterEnd = true;
  int steps = 0;
  logic.onInit = [&] {
    logic.Window()->RunWhenShown([&] { ++steps; });
    logic.Window()->EndDialog(7);
    shownAfterEnd = logic.Window()->IsShown();
  };
  EXPECT_EQ(logic.DoModal(), 7);
  EXPECT_FALSE(shownAfterEnd);
  EXPECT_EQ(steps, 0);
}

// A tick that shows a message box: while the box is up the other timer ticks
// on, but the tick's own timer ticks inside it only once it was started anew
// (as a steady ticker arms its next tick first).
TYPED_TEST_P(HostContract, TicksGoOnUnderAMessageBoxAndATimerStartedAnewInItsTickTicksInsideIt) {
  using namespace contract;
  for (const bool startedAnew : {false, true}) {
    SCOPED_TRACE(startedAnew ? "started anew" : "left running");
    Logic logic(this->Host());
    int ticks = 0, depth = 0, deepest = 0, otherTicksUnderBox = 0;
    bool boxUp = false;
    MessageAnswer answer = MessageAnswer::kCancel;
    std::unique_ptr<RepeatingTimer> timer, other;
    timer = this->Host().MakeTimer([&] {
      ++ticks;
      deepest = std::max(deepest, ++depth);
      if (ticks == 1) {
        if (startedAnew) timer->Start(kTick);
        boxUp = true;
        this->User().OnNextMessage([&] { return otherTicksUnderBox >= 5; });
        answer = this->Host().ShowMessage(logic.Window(), "待機", MessageIcon::kNone);
        boxUp = false;
        timer->Stop();
        other->Stop();
        logic.Window()->EndDialog(kIdOk);
      }
      --depth;
    });
    other = this->Host().MakeTimer([&] { otherTicksUnderBox += boxUp ? 1 : 0; });
    logic.WhenShown([&](DialogWindow&) {
      timer->Start(kTick);
      other->Start(kTick);
    });
    EXPECT_EQ(logic.DoModal(), kIdOk);
    EXPECT_GE(otherTicksUnderBox, 5);
    EXPECT_EQ(deepest, startedAnew ? 2 : 1);
    EXPECT_EQ(answer, MessageAnswer::kOk) << "an OK box closed with its close box";
  }
}

TYPED_TEST_P(HostContract, TicksGoOnWhileTheLinkWaits) {
  using namespace contract;
  int ticks = 0;
  auto clock = std::make_shared<ManualClock>();
  ScopedSerialBackend backend(std::make_shared<ReplyOnceReady>(clock, [&] { return ticks >= 3; }),
                              clock);
  std::unique_ptr<RepeatingTimer> timer = this->Host().MakeTimer([&] { ++ticks; });
  std::string reply;
  Logic logic(this->Host());
  logic.WhenShown([&](DialogWindow& window) {
    timer->Start(kTick);
    ASSERT_TRUE(PortOpen("COM1"));
    reply = ReadUntil(std::string(ReplyOnceReady::kReply), 3);
    timer->Stop();
    PortClose();
    window.EndDialog(kIdOk);
  });
  logic.DoModal();
  EXPECT_EQ(reply, ReplyOnceReady::kReply) << "the wait ended by the ticks, not by its limit";
  EXPECT_GE(ticks, 3);
}

TYPED_TEST_P(HostContract, ABoxClosedWithItsCloseBoxAnswersOkOnlyWhereItAsksNothing) {
  contract::Logic logic(this->Host());
  logic.WhenShown([&](DialogWindow& window) {
    for (const contract::ClosedBox& c : contract::kClosableBoxes) {
      SCOPED_TRACE(static_cast<int>(c.buttons));
      this->User().OnNextMessage([] { return true; });
      EXPECT_EQ(
          this->Host().ShowMessage(&window, "よろしいですか？", MessageIcon::kQuestion, c.buttons),
          c.answer);
    }
    window.EndDialog(kIdOk);
  });
  EXPECT_EQ(logic.DoModal(), kIdOk);
}

// The program ended from outside while a box is up over a dialog over
// another: every run returns kIdCancel, the box answers as closed, and no
// handler hears of it. A box of each kind, on its own, answers as closed too.
TYPED_TEST_P(HostContract, EndedFromOutsideRunsReturnCancelAndBoxesAnswerAsClosed) {
  using namespace contract;
  int ticks = 0;
  std::unique_ptr<RepeatingTimer> ender = this->Host().MakeTimer([&] {
    if (++ticks == 2) this->Host().CloseOpenDialogs();
  });
  const auto endedBox = [&](DialogWindow* over, MessageButtons buttons) {
    ticks = 0;
    ender->Start(kTick);
    this->User().OnNextMessage({});
    const MessageAnswer answer =
        this->Host().ShowMessage(over, "続けますか？", MessageIcon::kQuestion, buttons);
    ender->Stop();
    return answer;
  };

  Logic outer(this->Host());
  Logic inner(this->Host(), 501);
  int innerResult = -1;
  MessageAnswer answer = MessageAnswer::kYes;
  inner.WhenShown(
      [&](DialogWindow& window) { answer = endedBox(&window, MessageButtons::kYesNo); });
  outer.WhenShown([&](DialogWindow& window) { innerResult = inner.DoModal(&window); });
  EXPECT_EQ(outer.DoModal(), kIdCancel);
  EXPECT_EQ(innerResult, kIdCancel);
  EXPECT_EQ(answer, MessageAnswer::kNo);
  EXPECT_TRUE(outer.calls.empty() && inner.calls.empty()) << "ended without their questions";

  for (const ClosedBox& c : kClosableBoxes) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    EXPECT_EQ(endedBox(nullptr, c.buttons), c.answer);
  }
}

REGISTER_TYPED_TEST_SUITE_P(HostContract,
                            EachUserActionReachesItsHandlerAndTheWindowStaysUntilTheLogicEndsIt,
                            OkAndCancelEndTheRunWithTheirIdsAndTheLogicIsLetGo,
                            ControlsAreReadAndSetByIdAndRadioButtonsKeepToTheirGroups,
                            TypingKeepsToTheEditsRulesAndFocusSelectsAnEditsWholeText,
                            StepsRunOnceTheWindowIsUpInOrderAndNeverOnceItHasEnded,
                            AWindowEndedWhileItOpensNeverShows,
                            TicksGoOnUnderAMessageBoxAndATimerStartedAnewInItsTickTicksInsideIt,
                            TicksGoOnWhileTheLinkWaits,
                            ABoxClosedWithItsCloseBoxAnswersOkOnlyWhereItAsksNothing,
                            EndedFromOutsideRunsReturnCancelAndBoxesAnswerAsClosed);

}  // namespace ta::test
