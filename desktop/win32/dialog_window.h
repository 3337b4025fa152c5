// A DialogWindow over a Win32 dialog built in memory from its template; the
// dialog procedure that calls the logic's handlers.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/win32/text_fit.h"

namespace ta {

class Win32DialogWindow : public DialogWindow {
 public:
  explicit Win32DialogWindow(DialogLogic& logic) : logic_(logic) {}

  // What DialogBoxIndirectParamW and CreateDialogIndirectParamW are given,
  // with a Win32DialogWindow* as their parameter.
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  HWND Handle() const { return handle_; }

  int TemplateId() const override;
  std::string ItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;
  bool IsItemChecked(int id) const override;
  void CheckItem(int id, bool checked) override;
  int ItemComboIndex(int id) const override;
  void SetItemComboIndex(int id, int index) override;
  void FocusItem(int id) override;
  void EnableItem(int id, bool enabled) override;
  void SetProgressRange(int id, int low, int high) override;
  void SetProgressPosition(int id, int position) override;
  bool IsShown() const override;
  void EndDialog(int result) override;
  void AppendSystemMenuEntry(std::string_view text, int command) override;
  void ShowProgramIcon() override;
  void RunWhenShown(std::function<void()> step) override;

 private:
  // WM_INITDIALOG; TRUE when the dialog manager is to give the focus.
  BOOL Initialise(HWND dialog);
  // The template's first tab stop that can take the focus (in a radio group,
  // its checked button), or null.
  HWND FirstTabStop() const;
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  HWND Item(int id) const { return ::GetDlgItem(handle_, id); }

  DialogLogic& logic_;
  HWND handle_ = nullptr;
  bool ended_ = false;
  bool focusGiven_ = false;
  std::set<int> menuCommands_;
  // The smaller fonts of texts that would not fit; they outlive the controls.
  FittedFonts fittedFonts_;
  // Steps RunWhenShown was given; posted to the dialog once it shows.
  std::vector<std::function<void()>> whenShown_;
};

// Where a window without a parent of its own goes: over `owner`, else the
// middle of the screen's work area.
void CentreWindow(HWND window, HWND owner);

}  // namespace ta
