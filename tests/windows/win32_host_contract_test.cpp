// The host's contract on the Win32 host (under wine on Xvfb): its dialogs
// driven by the messages that a click, the keyboard and the close box send.
#include <windows.h>

#include <functional>
#include <memory>

#include "base/win32_text.h"
#include "desktop/win32/dialog_window.h"
#include "desktop/win32/program_host.h"
#include "tests/support/host_contract.h"

namespace ta::test {
namespace {

// Message boxes are captioned with the exe's base name.
constexpr wchar_t kBoxCaption[] = L"win32_host_tests";
// What the system posts for an F1 taken from the input queue (WM_KEYF1, not
// in the headers); the default window procedure makes it the help request.
constexpr UINT kKeyF1Message = 0x004D;

class Win32Driver : public ContractDriver {
 public:
  Win32Driver() : host_("ta_win32_host_test") {}
  ~Win32Driver() override { StopPolling(); }

  ProgramHost& Host() override { return host_; }

  void Click(DialogWindow& window, int id) override {
    ::SendMessageW(::GetDlgItem(Handle(window), id), BM_CLICK, 0, 0);
  }
  void Type(DialogWindow& window, int id, std::string_view text) override {
    const HWND edit = ::GetDlgItem(Handle(window), id);
    for (wchar_t key : WideFromUtf8(std::string(text))) ::SendMessageW(edit, WM_CHAR, key, 0);
  }
  // Through the dialog manager, as its loop takes a key from the input queue:
  // Enter and Esc become the default button's and Cancel's commands, F1 the
  // help request.
  void Press(DialogWindow& window, Key key) override {
    const HWND dialog = Handle(window);
    const WPARAM code = key == Key::kEnter ? VK_RETURN : key == Key::kEscape ? VK_ESCAPE : VK_F1;
    HWND target = ::GetFocus();
    if (!target || (target != dialog && !::IsChild(dialog, target))) target = dialog;
    if (code == VK_F1) ::PostMessageW(target, kKeyF1Message, 0, 0);
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
      const LPARAM flags = message == WM_KEYUP ? LPARAM(0xC0000001) : LPARAM(1);
      MSG keyMessage{target, message, code, flags, static_cast<DWORD>(::GetMessageTime()), {}};
      if (!::IsDialogMessageW(dialog, &keyMessage)) {
        ::TranslateMessage(&keyMessage);
        ::DispatchMessageW(&keyMessage);
      }
    }
    // What the key posted arrives before the call returns.
    MSG posted;
    while (::IsWindow(dialog) && ::PeekMessageW(&posted, nullptr, 0, 0, PM_REMOVE)) {
      if (!::IsDialogMessageW(dialog, &posted)) {
        ::TranslateMessage(&posted);
        ::DispatchMessageW(&posted);
      }
    }
  }
  void PressCloseBox(DialogWindow& window) override {
    ::SendMessageW(Handle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void ChooseLastMenuEntry(DialogWindow& window) override {
    const HMENU menu = ::GetSystemMenu(Handle(window), FALSE);
    const UINT command = ::GetMenuItemID(menu, ::GetMenuItemCount(menu) - 1);
    ::SendMessageW(Handle(window), WM_SYSCOMMAND, command, 0);
  }
  // A thread timer, which every message loop runs (the box's own included),
  // closes the box through its close box.
  void OnNextMessage(std::function<bool()> closeWhen) override {
    StopPolling();
    if (!closeWhen) return;
    closeWhen_ = std::move(closeWhen);
    poller_ = ::SetTimer(nullptr, 0, 5, &Win32Driver::Poll);
  }

 private:
  static HWND Handle(DialogWindow& window) {
    return dynamic_cast<Win32DialogWindow&>(window).Handle();
  }

  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = ::FindWindowW(L"#32770", kBoxCaption);
    if (!box || !closeWhen_ || !closeWhen_()) return;
    StopPolling();
    ::SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  static void StopPolling() {
    if (poller_) ::KillTimer(nullptr, poller_);
    poller_ = 0;
    closeWhen_ = {};
  }

  // A thread timer's procedure has no data of its own: one driver at a time.
  static inline UINT_PTR poller_ = 0;
  static inline std::function<bool()> closeWhen_;
  Win32ProgramHost host_;
};

struct Win32HostFactory {
  static std::unique_ptr<ContractDriver> Make() { return std::make_unique<Win32Driver>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, HostContract, Win32HostFactory);

}  // namespace
}  // namespace ta::test
