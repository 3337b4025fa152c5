// The Win32 host on real windows (under wine on Xvfb), beyond the host's
// contract (win32_host_contract_test.cpp): the template's texts through the
// translation, the progress bar, the window menu, the notice, the registry,
// the exe's one copy, the session's end and the windows' language.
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

#include "base/win32_text.h"
#include "desktop/host/dialog_logic.h"
#include "desktop/win32/dialog_window.h"
#include "desktop/win32/program_host.h"
#include "desktop/win32/ui_language.h"
#include "serial/channel.h"

namespace ta {
namespace {

constexpr int kEdit = 100, kRadioA = 101, kRadioB = 102, kRadioC = 103, kCheck = 104, kCombo = 105,
              kField = 106, kBar = 107, kButton = 108;
// The low four bits are clear, so the bits the system sets in a WM_SYSCOMMAND can be added without
// touching the command's own.
constexpr int kAboutCommand = 0x10;
// It is also the last part of the registry key that the port test spells out and deletes, so the
// two have to change together.
constexpr char kTestProgram[] = "ta_win32_host_test";

// The Japanese texts are the keys the translation is asked for. kGroupStart on C parts the radio
// buttons into two groups, A with B and C by itself.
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
  // Runs while DoModal() is under way. It has to end the dialog, or cause a message that does, or
  // DoModal() would not return.
  std::function<void()> onInit;
  std::vector<std::string> calls;

  // The cast is unchecked and holds because these tests build their logic on a Win32ProgramHost.
  // Called from onInit, when the window exists.
  HWND Handle() const { return static_cast<Win32DialogWindow*>(Window())->Handle(); }
  HWND Item(int id) const { return ::GetDlgItem(Handle(), id); }

  void OnInitDialog() override {
    // Calling an empty std::function throws, so a test may leave onInit unset.
    if (onInit) onInit();
  }
  void OnOK() override {
    calls.push_back("ok");
    // The base class still does its own handling; the override only records the call first.
    DialogLogic::OnOK();
  }
  void OnCancel() override {
    calls.push_back("cancel");
    DialogLogic::OnCancel();
  }
  void OnCommand(int id) override { calls.push_back("command " + std::to_string(id)); }
  void OnSysCommand(int command) override {
    calls.push_back("syscommand " + std::to_string(command));
    // 5 differs from the 7 that other tests end with, so DoModal()'s result tells that the dialog
    // ended here.
    Window()->EndDialog(5);
  }
};

// A translation whose result shows its input: context "DialogTemplate" and source "一" give
// "[DialogTemplate|一]". A text that bypassed the translation, or came with another context, would
// fail the comparison.
std::string Marked(const char* context, const char* source) {
  return std::string("[") + context + "|" + source + "]";
}

std::string TextOf(HWND window) {
  // Zeroed, so a failed read gives an empty string; a text over 255 characters is cut.
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return Utf8FromWide(text);
}

TEST(Win32Host, TemplateTextsAreShownThroughTheTranslationInTheirContext) {
  Win32ProgramHost host(kTestProgram, Marked);
  ScriptedLogic logic(host, Form());
  std::string caption, firstItem, button;
  // The texts are copied out here because the window's handles are of no use once DoModal() has
  // returned.
  logic.onInit = [&] {
    caption = TextOf(logic.Handle());
    button = TextOf(logic.Item(kButton));
    // CB_GETLBTEXT takes no buffer size, so the item with its mark has to fit in 64 characters.
    wchar_t item[64] = {};
    ::SendMessageW(logic.Item(kCombo), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    firstItem = Utf8FromWide(item);
    logic.Window()->EndDialog(7);
  };
  EXPECT_EQ(logic.DoModal(), 7);
  EXPECT_EQ(caption, "[DialogTemplate|フォーム]");
  EXPECT_EQ(button, "[DialogTemplate|押す]");
  EXPECT_EQ(firstItem, "[DialogTemplate|一]");
}

TEST(Win32Host, ProgressBarTakesItsRangeAndPosition) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  // Neither -1 is an expected value, so the test fails if onInit does not run.
  int position = -1, rangeHigh = -1;
  logic.onInit = [&] {
    logic.Window()->SetProgressRange(kBar, 0, 29);
    logic.Window()->SetProgressPosition(kBar, 12);
    position = static_cast<int>(::SendMessageW(logic.Item(kBar), PBM_GETPOS, 0, 0));
    // FALSE asks for the upper limit of the range; TRUE would ask for the lower.
    rangeHigh = static_cast<int>(::SendMessageW(logic.Item(kBar), PBM_GETRANGE, FALSE, 0));
    logic.Window()->EndDialog(7);
  };
  logic.DoModal();
  EXPECT_EQ(position, 12);
  EXPECT_EQ(rangeHigh, 29);
}

TEST(Win32Host, WindowMenuEntryFollowsASeparatorAndTakesTheSystemsLowBits) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  std::string last;
  UINT separator = 0;
  logic.onInit = [&] {
    logic.Window()->AppendSystemMenuEntry("バージョン情報(&A)...", kAboutCommand);
    const HMENU menu = ::GetSystemMenu(logic.Handle(), FALSE);
    // Positions count from 0: the new entry is at count - 1 and its separator at count - 2.
    const int count = ::GetMenuItemCount(menu);
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
    last = Utf8FromWide(text);
    separator = ::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR;
    // The system sets the low four bits of a command as it likes.
    ::PostMessageW(logic.Handle(), WM_SYSCOMMAND, kAboutCommand | 0x3, 0);
  };
  EXPECT_EQ(logic.DoModal(), 5);
  EXPECT_EQ(last, "バージョン情報(&A)...");
  EXPECT_NE(separator, 0u);
  // 0x10 | 0x3 is 0x13, or 19: the logic receives the command with the system's bits still in it.
  // The message is posted, so it waits until onInit is done and the dialog's loop takes it.
  EXPECT_EQ(logic.calls, std::vector<std::string>{"syscommand 19"});
}

TEST(Win32Host, NoticeIsOnTheScreenUntilItsObjectGoes) {
  Win32ProgramHost host(kTestProgram);
  const DialogTemplate noticeTemplate{
      130, "お知らせ", 120, 30, kCentred, {StaticText("", {5, 10, 110, 10}, kAlignCenter, 1000)}};
  // Declared outside the block so that the handle can still be checked after the notice object is
  // destroyed.
  HWND window = nullptr;
  {
    auto notice = host.ShowNotice(noticeTemplate, 1000);
    notice->SetText("接続しています");
    // Found by the system's dialog class and the caption, so no other dialog with this caption may
    // be open.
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
  // A new host has to read the port from the registry, as it shares no object with the one that
  // stored it.
  Win32ProgramHost later(kTestProgram);
  EXPECT_EQ(later.StoredPort(), "COM7");
  wchar_t value[16] = {};
  // In bytes, not characters, as RegGetValueW expects.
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
  // The second host is already gone, so after this no earlier host is left to hold the claim.
  first.reset();
  Win32ProgramHost third(kTestProgram);
  EXPECT_TRUE(third.ClaimSingleInstance()) << "the second copy's count went with it";
}

TEST(Win32Host, SessionEndAbandonsTheLinkAtOnceAndEndsFromTheLoop) {
  Win32ProgramHost host(kTestProgram);
  ScriptedLogic logic(host, Form());
  bool abandonedBeforeCallback = false;
  host.WatchTermination([&] {
    // Records whether the link was already abandoned when the callback began; the callback then
    // closes the dialog, which makes DoModal() return kIdCancel.
    abandonedBeforeCallback = LinkAbandoned();
    host.CloseOpenDialogs();
  });
  logic.onInit = [&] {
    // As the system asks every top-level window of the thread.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          ::SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
          // TRUE carries the enumeration on to the thread's next window.
          return TRUE;
        },
        0);
    // Checked while onInit is still running, so the link must be abandoned during the message
    // itself and not later from the loop.
    EXPECT_TRUE(LinkAbandoned());
  };
  EXPECT_EQ(logic.DoModal(), kIdCancel);
  EXPECT_TRUE(abandonedBeforeCallback);
  // The callback refers to this test's locals, so it is removed before they go out of scope.
  host.WatchTermination({});
  // The abandoned state belongs to no host object, so it would otherwise carry over into later
  // tests.
  ResumeLink();
}

TEST(Win32UiTranslation, EnglishFromTheEmbeddedTableUnlessTheLocaleSaysJapanese) {
  // Copied into a string because the setting is changed below; an unset LANG becomes "".
  const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
  ::_putenv_s("LC_ALL", "");
  ::_putenv_s("LC_MESSAGES", "");
  ::_putenv_s("LANG", "ja_JP.UTF-8");
  EXPECT_FALSE(Win32UiTranslation()) << "Japanese: the texts as they are";
  ::_putenv_s("LANG", "en_US.UTF-8");
  const TextTranslation english = Win32UiTranslation();
  // Stops the test here if there is no translation, since the next check calls it.
  ASSERT_TRUE(english);
  EXPECT_EQ(english("CUpdateMainDlg", "本当に実行してよろしいですか？"),
            "Do you really want to update the firmware?");
  ::_putenv_s("LANG", saved.c_str());
}

}  // namespace
}  // namespace ta
