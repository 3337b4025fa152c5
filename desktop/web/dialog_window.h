// A DialogWindow over a window of the page, built from its template; the
// host's modal loop hands it the page's events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/host/dialog_logic.h"
#include "desktop/web/page.h"

namespace ta {

class WebDialogWindow : public DialogWindow {
 public:
  // `icon`: the program's icon as an SVG image (it outlives the window).
  WebDialogWindow(Page& page, DialogLogic& logic, int handle, const std::string& icon);

  int Handle() const { return handle_; }
  DialogLogic& Logic() const { return logic_; }
  int Result() const { return result_; }
  bool FocusGiven() const { return focusGiven_; }
  // The window is on the screen: the steps RunWhenShown was given run now, in order.
  void RunShownSteps();
  // Steps are waiting and the window is on the screen (asked for once it showed).
  bool HasDueSteps() const { return onScreen_ && !whenShown_.empty(); }
  // The page's event for this window, while it is the innermost one.
  void HandleEvent(const PageEvent& event);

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
  bool IsShown() const override { return !ended_; }
  void EndDialog(int result) override;
  void AppendSystemMenuEntry(std::string_view text, int command) override;
  void ShowProgramIcon() override;
  void RunWhenShown(std::function<void()> step) override;

 private:
  // A click that reaches the logic: OK and Cancel to their handlers, the
  // other buttons, check boxes and radio buttons as commands.
  void Click(int id);
  // The template's control `id`; null for none.
  const ControlTemplate* ControlOf(int id) const;

  Page& page_;
  DialogLogic& logic_;
  const std::string& icon_;
  int handle_;
  int result_ = kIdCancel;
  bool ended_ = false;
  bool focusGiven_ = false;
  bool onScreen_ = false;
  struct Bar {
    int low = 0;
    int high = 100;
    int position = 0;
  };
  std::map<int, Bar> bars_;
  std::vector<int> menuCommands_;
  std::vector<std::function<void()>> whenShown_;
};

}  // namespace ta
