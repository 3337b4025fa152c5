/*
 * Carries a dialog logic's calls to a live Win32 dialog, and the dialog's messages back to the
 * logic. Procedure ties the object to the dialog at WM_INITDIALOG and passes later messages to
 * HandleMessage, while Initialise fills the controls, attaches the logic and settles the first
 * focus. The item methods find controls by id through handle_, so they need WM_INITDIALOG to have
 * come first. Steps given to RunWhenShown wait for a posted message and a visible window; ended_
 * drops those still waiting and makes a second EndDialog do nothing.
 */
#include "desktop/win32/dialog_window.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "base/win32_text.h"
#include "desktop/host/radio_group.h"
#include "desktop/win32/dialog_template_bytes.h"
#include "desktop/win32/program_icon.h"

namespace ta {

namespace {

// Posted to a dialog: run the steps that wait for it to be up.
constexpr UINT kRunWhenShownMessage = WM_APP + 2;

// Edits take "\r\n" for a line break; labels take either.
std::wstring WindowText(std::string_view text) {
  // "a\nb" becomes "a\r\nb", while "a\r\nb" passes unchanged because the last character copied is
  // already '\r'. ItemText takes the '\r' out again.
  std::string lines;
  lines.reserve(text.size());
  for (char c : text) {
    if (c == '\n' && (lines.empty() || lines.back() != '\r')) lines.push_back('\r');
    lines.push_back(c);
  }
  return WideFromUtf8(lines);
}

}  // namespace

void CentreWindow(HWND window, HWND owner) {
  RECT area{};
  // A missing or hidden owner gives no useful place, so the work area stands in for it.
  if (!owner || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &area)) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT own{};
  ::GetWindowRect(window, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // An owner from 100 to 500 and a window 200 wide give 100 + (400 - 200) / 2 = 200. A window
  // larger than the area may come out below 0, and is then put at 0.
  const int x = std::max<LONG>(0, area.left + (area.right - area.left - width) / 2);
  const int y = std::max<LONG>(0, area.top + (area.bottom - area.top - height) / 2);
  ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Win32DialogWindow::Procedure(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The creation parameter comes with this message alone, so it is stored in the dialog for the
    // later ones.
    auto* window = reinterpret_cast<Win32DialogWindow*>(lParam);
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    return window->Initialise(dialog);
  }
  auto* window = reinterpret_cast<Win32DialogWindow*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG; no object is stored
  // yet, and they get the default handling.
  if (!window) return FALSE;
  return window->HandleMessage(message, wParam, lParam);
}

BOOL Win32DialogWindow::Initialise(HWND dialog) {
  // Set before anything else, as Item and the calls the logic makes below go through it.
  handle_ = dialog;
  const DialogTemplate& dialogTemplate = logic_.Template();
  for (const ControlTemplate& control : dialogTemplate.controls) {
    // A limit of 0 leaves the edit's own limit in place.
    if (control.kind == ControlKind::kEdit && control.typingLimit > 0) {
      ::SendMessageW(Item(control.id), EM_LIMITTEXT, control.typingLimit, 0);
    }
    // The template bytes hold no combo items, so they are added here, translated in the same
    // context as the template's texts.
    for (std::string_view item : control.items) {
      const std::wstring text =
          WideFromUtf8(logic_.Host().Translate(kTemplateTextContext, std::string(item).c_str()));
      ::SendMessageW(Item(control.id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  // Measures the template's own texts, before OnInitDialog can replace them.
  FitTexts(dialog, dialogTemplate, kDialogFontPoints, fittedFonts_);
  if (!(dialogTemplate.style & kCentred)) CentreWindow(dialog, ::GetWindow(dialog, GW_OWNER));
  // Attached before OnInitDialog, so that the handler can already reach the controls.
  logic_.Attach(this);
  logic_.OnInitDialog();
  // The logic has chosen a focus or ended the dialog: FALSE keeps the dialog manager from setting
  // its own.
  if (focusGiven_ || !IsShown()) return FALSE;
  // Not the dialog manager's first tab stop: checking a radio button makes it
  // one, ahead of the template's first.
  const HWND first = FirstTabStop();
  // Nothing here can take the focus, so the choice is left to the dialog manager.
  if (!first) return TRUE;
  ::SendMessageW(handle_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  return FALSE;
}

HWND Win32DialogWindow::FirstTabStop() const {
  const DialogTemplate& dialogTemplate = logic_.Template();
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (!IsTabStop(control)) continue;
    const HWND item = Item(control.id);
    // Reads the control's own visible bit: IsWindowVisible also asks the parent, which is still
    // hidden during WM_INITDIALOG, and would turn down all the controls.
    if (!item || !::IsWindowEnabled(item) || !(::GetWindowLongW(item, GWL_STYLE) & WS_VISIBLE)) {
      continue;
    }
    if (control.kind == ControlKind::kRadioButton) {
      // A Tab into a group lands on its checked button; focusing another would check it.
      for (int member : RadioGroupOf(dialogTemplate, control.id)) {
        if (IsItemChecked(member)) return Item(member);
      }
    }
    // Also reached by a radio group with no button checked: its first usable button gets the
    // focus.
    return item;
  }
  return nullptr;
}

INT_PTR Win32DialogWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Enter and Esc arrive as these two ids, perhaps with no control behind them, so they are
      // tested before the click test that needs one.
      if (id == IDOK) {
        logic_.OnOK();
      } else if (id == IDCANCEL) {
        // BN_CLICKED is 0, which a menu command has in its high word too; a non-null lParam shows
        // that a control sent it. Other notices, such as an edit's changes, go unhandled.
        logic_.OnCancel();
      } else if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        logic_.OnCommand(id);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    case WM_CLOSE:
      logic_.OnCancel();
      return TRUE;
    case WM_HELP:  // F1, from the control with the focus up to its dialog
      logic_.OnHelp();
      return TRUE;
    case WM_SHOWWINDOW:
      // Posted, so the steps run from the loop once the window is on the screen.
      if (wParam && !whenShown_.empty()) ::PostMessageW(handle_, kRunWhenShownMessage, 0, 0);
      return FALSE;
    case kRunWhenShownMessage: {
      // A serial wait's idle hook may deliver this before the window shows: wait for WM_SHOWWINDOW.
      if (!::IsWindowVisible(handle_)) return TRUE;
      // The list is emptied before the steps run: a step may call RunWhenShown, which then fills a
      // new list and posts again. A second message already in the queue finds nothing to do.
      const auto steps = std::exchange(whenShown_, {});
      for (const auto& step : steps) {
        // Asked before each step, as an earlier one may have ended the dialog.
        if (IsShown()) step();
      }
      return TRUE;
    }
    // Commands that AppendSystemMenuEntry did not add, such as Move, go on to the system.
    case WM_SYSCOMMAND:
      // The low four bits are the system's own.
      if (!menuCommands_.contains(static_cast<int>(wParam & 0xFFF0))) return FALSE;
      logic_.OnSysCommand(static_cast<int>(wParam));
      return TRUE;
    // Detaches the logic while the object still exists, also when the window goes without a call
    // of EndDialog.
    case WM_DESTROY:
      ended_ = true;
      whenShown_.clear();
      logic_.Attach(nullptr);
      return FALSE;
    default:
      return FALSE;
  }
}

int Win32DialogWindow::TemplateId() const {
  return logic_.Template().resourceId;
}

std::string Win32DialogWindow::ItemText(int id) const {
  const HWND item = Item(id);
  if (!item) return {};
  // One more for the terminating zero. The length may be an overestimate, so the string is then
  // cut to what was really copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  std::string utf8 = Utf8FromWide(text);
  std::erase(utf8, '\r');
  return utf8;
}

void Win32DialogWindow::SetItemText(int id, std::string_view text) {
  ::SetWindowTextW(Item(id), WindowText(text).c_str());
}

bool Win32DialogWindow::IsItemChecked(int id) const {
  return ::IsDlgButtonChecked(handle_, id) == BST_CHECKED;
}

void Win32DialogWindow::CheckItem(int id, bool checked) {
  if (checked) {
    // CheckDlgButton changes a single button, so the rest of the group is cleared here; unchecking
    // touches no other button.
    for (int other : RadioGroupOf(logic_.Template(), id)) {
      if (other != id) ::CheckDlgButton(handle_, other, BST_UNCHECKED);
    }
  }
  ::CheckDlgButton(handle_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

int Win32DialogWindow::ItemComboIndex(int id) const {
  const LRESULT index = ::SendMessageW(Item(id), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void Win32DialogWindow::SetItemComboIndex(int id, int index) {
  const HWND combo = Item(id);
  const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
  // An index outside the list clears the selection: with three items, 2 selects the last, while 3
  // and -1 select none.
  const bool inList = index >= 0 && index < count;
  ::SendMessageW(combo, CB_SETCURSEL, inList ? static_cast<WPARAM>(index) : WPARAM(-1), 0);
}

void Win32DialogWindow::FocusItem(int id) {
  // As the dialog manager moves the focus: an edit gets its text selected.
  ::SendMessageW(handle_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
  // Tells Initialise to leave the focus where the logic put it.
  focusGiven_ = true;
}

void Win32DialogWindow::EnableItem(int id, bool enabled) {
  ::EnableWindow(Item(id), enabled ? TRUE : FALSE);
}

void Win32DialogWindow::SetProgressRange(int id, int low, int high) {
  ::SendMessageW(Item(id), PBM_SETRANGE32, static_cast<WPARAM>(low), high);
}

void Win32DialogWindow::SetProgressPosition(int id, int position) {
  ::SendMessageW(Item(id), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

bool Win32DialogWindow::IsShown() const {
  // Means alive rather than visible: already true in OnInitDialog, and false from EndDialog on,
  // though the window may exist a little longer.
  return handle_ && !ended_ && ::IsWindow(handle_);
}

void Win32DialogWindow::EndDialog(int result) {
  if (!IsShown()) return;
  // Set before the system call, so that whatever runs during it already sees the dialog as ended.
  ended_ = true;
  ::EndDialog(handle_, result);
}

void Win32DialogWindow::AppendSystemMenuEntry(std::string_view text, int command) {
  const HMENU menu = ::GetSystemMenu(handle_, FALSE);
  if (!menu) return;
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command),
                WideFromUtf8(std::string(text)).c_str());
  // Stored without the low four bits, as WM_SYSCOMMAND compares it: 0x0013 and 0x0010 are both
  // kept as 0x0010.
  menuCommands_.insert(command & 0xFFF0);
}

void Win32DialogWindow::ShowProgramIcon() {
  ShowProgramIconOn(handle_);
}

void Win32DialogWindow::RunWhenShown(std::function<void()> step) {
  // Several posts for several steps do no harm, as the first message takes the whole list.
  whenShown_.push_back(std::move(step));
  // Not yet shown (asked from OnInitDialog): WM_SHOWWINDOW posts it.
  if (::IsWindowVisible(handle_)) ::PostMessageW(handle_, kRunWhenShownMessage, 0, 0);
}

}  // namespace ta
