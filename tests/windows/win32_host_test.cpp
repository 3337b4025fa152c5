// The Win32 host on real windows (under wine on Xvfb): dialogs built from
// templates and driven by the messages that the dialog manager, the keyboard
// and the system send.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/win32/dialog_window.h"
#include "desktop/win32/program_host.h"
#include "desktop/win32/ui_language.h"
#include "serial/channel.h"
#include "serial/win32_text.h"

namespace ta {
namespace {

constexpr int kEdit = 100, kRadioA = 101, kRadioB = 102, kRadioC = 103, kCheck = 104, kCombo = 105,
              kField = 106, kBar = 107, kButton = 108;
constexpr int kAboutCommand = 0x10;
constexpr char kTestProgram[] = "ta_win32_host_test";

DialogTemplate Form() {
  return {300,
          "フォーム",
          200,
          120,
          kDialogPlain,
          {Edit(kEdit, {5, 5, 60, 12}, 4), RadioButton(kRadioA, "A", {5, 20, 30, 10}),
           RadioButton(kRadioB, "B", {40, 20, 30, 10}),
           RadioButton(kRadioC, "C", {75, 20, 30, 10}, kGroupStart),
           CheckBox(kCheck, "有効", {5, 35, 60, 10}),
           ComboBox(kCombo, {5, 50, 60, 60}, {"一", "二"}), Field(kField, "", {5, 65, 60, 12}),
           ProgressBar(kBar, {5, 80, 100, 8}), PushButton(kButton, "押す", {110, 5, 40, 14}),
           PushButton(kIdOk, "OK", {150, 100, 40, 14}, kDefaultButton),
           PushButton(kIdCancel, "取消", {100, 100, 40, 14})}};
}

// The logic's handlers as functions, and the calls it saw.
class ScriptedLogic : public DialogLogic {
 public:
  using DialogLogic::DialogLogic;
  std::function<void()> onInit;
  std::function<void(int)> onCommand;
  std::vector<std::string> calls;

  HWND Handle() const { return static_cast<Win32DialogWindow*>(Window())->Handle(); }
  HWND Item(int id) const { return ::GetDlgItem(Handle(), id); }

  void OnInitDialog() override {
    if (onInit) onInit();
  }
  void OnOK() override {
    calls.push_back("ok");
    DialogLogic::OnOK();
  }
  void OnCancel() override {
    calls.push_back("cancel");
    DialogLogic::OnCancel();
  }
  void OnCommand(int id) override {
    calls.push_back("command " + std::to_string(id));
    if (onCommand) onCommand(id);
  }
  void OnSysCommand(int command) override {
    calls.push_back("syscommand " + std::to_string(command));
    Window()->EndDialog(5);
  }
};

std::string Marked(const char* context, const char* source) {
  return std::string("[") + context + "|" + source + "]";
}

std::string TextOf(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return Utf8FromWide(text);
}

void Type(HWND edit, std::wstring_view keys) {
  for (wchar_t key : keys) ::SendMessageW(edit, WM_CHAR, key, 0);
}

TEST(Win32Host, ControlsAreReadAndWrittenByIdWithTheTemplatesRules) {
  Win32ProgramHost host(kTestProgram, Marked);
  ScriptedLogic logic(host, Form());
  std::string caption, typed, beyondLimit, lines, firstItem;
  bool shownInside = false, radioA = true, radioB = false, radioC = false, checked = false;
  int inList = -2, outside = -2, position = -1, rangeHigh = -1;
  logic.onInit = [&] {
    DialogWindow& window = *logic.Window();
    shownInside = window.IsShown();
    caption = TextOf(logic.Handle());
    Type(logic.Item(kEdit), L"1a23456");
    typed = window.ItemText(kEdit);
    window.SetItemText(kEdit, "1234567890");
    beyondLimit = window.ItemText(kEdit);
    window.SetItemText(kField, "一行\n二行");
    lines = window.ItemText(kField);
    window.CheckItem(kRadioC, true);  // another group: A and B stay as they are
    window.CheckItem(kRadioA, true);
    window.CheckItem(kRadioB, true);
    radioA = window.IsItemChecked(kRadioA);
    radioB = window.IsItemChecked(kRadioB);
    radioC = window.IsItemChecked(kRadioC);
    window.CheckItem(kCheck, true);
    checked = window.IsItemChecked(kCheck);
    window.SetItemComboIndex(kCombo, 1);
    inList = window.ItemComboIndex(kCombo);
    wchar_t item[64] = {};
    ::SendMessageW(logic.Item(kCombo), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    firstItem = Utf8FromWide(item);
    window.SetItemComboIndex(kCombo, 2);
    outside = window.ItemComboIndex(kCombo);
    window.SetProgressRange(kBar, 0, 29);
    window.SetProgressPosition(kBar, 12);
    position = static_cast<int>(::SendMessageW(logic.Item(kBar), PBM_GETPOS, 0, 0));
    rangeHigh = static_cast<int>(::SendMessageW(logic.Item(kBar), PBM_GETRANGE, FALSE, 0));
    window.EndDialog(7);
  };
  EXPECT_EQ(logic.DoModal(), 7);
  EXPECT_TRUE(shownInside);
  EXPECT_EQ(logic.Window(), nullptr) << "detached once the dialog has ended";
  EXPECT_EQ(caption, "[DialogTemplate|フォーム]");
  EXPECT_EQ(typed, "1234") << "letters refused, digits up to the typing limit";
  EXPECT_EQ(beyondLimit, "1234567890") << "the program's own text in full";
  EXPECT_EQ(lines, "一行\n二行");
  EXPECT_FALSE(radioA);
  EXPECT_TRUE(radioB);
  EXPECT_TRUE(radioC);
  EXPECT_TRUE(checked);
  EXPECT_EQ(inList, 1);
  EXPECT_EQ(firstItem, "[DialogTemplate|一]");
  EXPECT_EQ(outside, -1);
  EXPECT_EQ(position, 12);
  EXPECT_EQ(rangeHigh, 29);
}

TEST(Win32Host, ButtonsCloseBoxAndWindowMenuReachTheLogic) {
  Win32ProgramHost host(kTestProgram);
  struct Case {
    const char* name;
    std::function<void(ScriptedLogic&)> act;
    int result;
    std::vector<std::string> calls;
  } const cases[] = {
      {"a button, then OK",
       [](ScriptedLogic& logic) { ::PostMessageW(logic.Item(kButton), BM_CLICK, 0, 0); },
       kIdOk,
       {"command 108", "ok"}},
      {"Esc",
       [](ScriptedLogic& logic) { ::PostMessageW(logic.Handle(), WM_COMMAND, IDCANCEL, 0); },
       kIdCancel,
       {"cancel"}},
      {"the close box",
       [](ScriptedLogic& logic) { ::PostMessageW(logic.Handle(), WM_CLOSE, 0, 0); },
       kIdCancel,
       {"cancel"}},
      {"the about entry (low bits the system's)",
       [](ScriptedLogic& logic) {
         logic.Window()->AppendSystemMenuEntry("バージョン情報", kAboutCommand);
         ::PostMessageW(logic.Handle(), WM_SYSCOMMAND, kAboutCommand | 0x3, 0);
       },
       5,
       {"syscommand 19"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLogic logic(host, Form());
    logic.onInit = [&] { c.act(logic); };
    logic.onCommand = [&](int) { ::PostMessageW(logic.Item(kIdOk), BM_CLICK, 0, 0); };
    EXPECT_EQ(logic.DoModal(), c.result);
    EXPECT_EQ(logic.calls, c.calls);
  }
}

TEST(Win32Host, WindowMenuEntryFollowsASeparator) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  std::string last;
  UINT separator = 0;
  logic.onInit = [&] {
    logic.Window()->AppendSystemMenuEntry("バージョン情報(&A)...", kAboutCommand);
    const HMENU menu = ::GetSystemMenu(logic.Handle(), FALSE);
    const int count = ::GetMenuItemCount(menu);
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
    last = Utf8FromWide(text);
    separator = ::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR;
    logic.Window()->EndDialog(1);
  };
  logic.DoModal();
  EXPECT_EQ(last, "バージョン情報(&A)...");
  EXPECT_NE(separator, 0u);
}

// A message box found by the caption it must have: the exe's base name.
HWND FindMessageBox() {
  return ::FindWindowW(L"#32770", L"win32_host_tests");
}

TEST(Win32Host, TimersTickUnderAMessageBoxWhichCloseOpenDialogsEnds) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  int ticks = 0;
  bool boxFound = false;
  MessageAnswer answer = MessageAnswer::kYes;
  auto timer = host.MakeTimer([&] {
    if (++ticks < 3) return;
    boxFound = FindMessageBox() != nullptr;
    host.CloseOpenDialogs();
  });
  logic.onInit = [&] {
    timer->Start(std::chrono::milliseconds(20));
    answer = host.ShowMessage(logic.Window(), "続けますか?", MessageIcon::kQuestion,
                              MessageButtons::kYesNo);
  };
  EXPECT_EQ(logic.DoModal(), kIdCancel) << "the dialog under the box ends too";
  timer->Stop();
  EXPECT_GE(ticks, 3);
  EXPECT_TRUE(boxFound) << "captioned with the program's name";
  EXPECT_EQ(answer, MessageAnswer::kNo) << "closed without Cancel counts as No";
  EXPECT_TRUE(logic.calls.empty()) << "no OnCancel: ended without its questions";
}

TEST(Win32Host, ATickRunsAgainDuringItselfOnlyOnceItHasStartedItsTimerAnew) {
  for (const bool restartFirst : {false, true}) {
    SCOPED_TRACE(restartFirst ? "started anew" : "left running");
    Win32ProgramHost host(kTestProgram);
    int depth = 0, deepest = 0, ticks = 0;
    std::unique_ptr<RepeatingTimer> closer;
    std::unique_ptr<RepeatingTimer> timer;
    timer = host.MakeTimer([&] {
      ++ticks;
      deepest = std::max(deepest, ++depth);
      if (ticks == 1) {
        if (restartFirst) timer->Start(std::chrono::milliseconds(10));
        closer->Start(std::chrono::milliseconds(300));
        host.ShowMessage(nullptr, "待機", MessageIcon::kNone, MessageButtons::kOk);
      }
      --depth;
    });
    closer = host.MakeTimer([&] { host.CloseOpenDialogs(); });
    timer->Start(std::chrono::milliseconds(10));
    MSG message;
    while (ticks < 3 && ::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    timer->Stop();
    closer->Stop();
    EXPECT_EQ(deepest, restartFirst ? 2 : 1);
  }
}

TEST(Win32Host, NoticeIsOnTheScreenUntilItsObjectGoes) {
  Win32ProgramHost host(kTestProgram);
  const DialogTemplate noticeTemplate{
      130, "お知らせ", 120, 30, kCentred, {StaticText("", {5, 10, 110, 10}, kAlignCenter, 1000)}};
  HWND window = nullptr;
  {
    auto notice = host.ShowNotice(noticeTemplate, 1000);
    notice->SetText("接続しています");
    window = ::FindWindowW(L"#32770", L"お知らせ");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(TextOf(::GetDlgItem(window, 1000)), "接続しています");
  }
  EXPECT_FALSE(::IsWindow(window));
}

TEST(Win32Host, PortIsStoredInTheProgramsRegistryKeyAndNoneBefore) {
  const std::wstring key = L"Software\\ZEL\\ta_win32_host_test";
  ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
  {
    Win32ProgramHost host(kTestProgram);
    EXPECT_EQ(host.StoredPort(), "");
    host.StorePort("COM7");
  }
  Win32ProgramHost later(kTestProgram);
  EXPECT_EQ(later.StoredPort(), "COM7");
  wchar_t value[16] = {};
  DWORD size = sizeof value;
  EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, (key + L"\\Setting").c_str(), L"Port", RRF_RT_REG_SZ,
                           nullptr, value, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(value), L"COM7");
  ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

TEST(Win32Host, OnlyTheFirstHostOfTheExeClaimsTheSingleInstanceUntilItEnds) {
  auto first = std::make_unique<Win32ProgramHost>(kTestProgram);
  EXPECT_TRUE(first->ClaimSingleInstance());
  EXPECT_TRUE(first->ClaimSingleInstance()) << "asking again keeps the claim";
  {
    Win32ProgramHost second(kTestProgram);
    EXPECT_FALSE(second.ClaimSingleInstance());
  }
  first.reset();
  Win32ProgramHost third(kTestProgram);
  EXPECT_TRUE(third.ClaimSingleInstance()) << "the second copy's count went with it";
}

TEST(Win32Host, SessionEndAbandonsTheLinkAtOnceAndEndsFromTheLoop) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  bool abandonedBeforeCallback = false;
  host.WatchTermination([&] {
    abandonedBeforeCallback = LinkAbandoned();
    host.CloseOpenDialogs();
  });
  logic.onInit = [&] {
    // As the system asks every top-level window of the thread.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          ::SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
          return TRUE;
        },
        0);
    EXPECT_TRUE(LinkAbandoned());
  };
  EXPECT_EQ(logic.DoModal(), kIdCancel);
  EXPECT_TRUE(abandonedBeforeCallback);
  host.WatchTermination({});
  ResumeLink();
}

// A step asked for while the dialog opens runs once it is on the screen, even
// when messages are dispatched before (as a serial wait's idle hook does), and
// a step still waiting when the dialog ends never runs.
TEST(Win32Host, StepsOnceShownRunFromTheLoopAfterTheWindowShowsAndNeverAfterItEnds) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  std::vector<std::string> steps;
  logic.onInit = [&] {
    logic.Window()->RunWhenShown([&] {
      steps.push_back(::IsWindowVisible(logic.Handle()) ? "first, shown" : "first, hidden");
      logic.Window()->RunWhenShown([&] { steps.push_back("asked once up"); });
    });
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    steps.push_back(steps.empty() ? "none while opening" : "ran while opening");
  };
  logic.onCommand = [&](int) {
    logic.Window()->RunWhenShown([&] { steps.push_back("asked while ending"); });
    logic.Window()->EndDialog(kIdOk);
  };
  auto clicker = host.MakeTimer([&] {
    if (steps.size() == 3 && logic.Window()) ::PostMessageW(logic.Item(kButton), BM_CLICK, 0, 0);
  });
  clicker->Start(std::chrono::milliseconds(50));
  EXPECT_EQ(logic.DoModal(), kIdOk);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"none while opening", "first, shown", "asked once up"}));
}

TEST(Win32UiTranslation, EnglishFromTheEmbeddedTableUnlessTheLocaleSaysJapanese) {
  const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
  ::_putenv_s("LC_ALL", "");
  ::_putenv_s("LC_MESSAGES", "");
  ::_putenv_s("LANG", "ja_JP.UTF-8");
  EXPECT_FALSE(Win32UiTranslation()) << "Japanese: the texts as they are";
  ::_putenv_s("LANG", "en_US.UTF-8");
  const TextTranslation english = Win32UiTranslation();
  ASSERT_TRUE(english);
  EXPECT_EQ(english("CUpdateMainDlg", "本当に実行してよろしいですか？"),
            "Do you really want to update the firmware?");
  ::_putenv_s("LANG", saved.c_str());
}

}  // namespace
}  // namespace ta
