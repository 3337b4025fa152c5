/*
 * Connects one page window with its DialogLogic. Events from the page enter through HandleEvent
 * and become calls on the logic, which in turn reads and changes its controls through the item
 * methods, passed on to the page under this window's handle. EndDialog only records the result and
 * marks the window ended; the page's window is not closed here. From then on events are ignored
 * and waiting steps are dropped.
 */
#include "desktop/web/dialog_window.h"

#include <algorithm>
#include <utility>

#include "desktop/host/radio_group.h"

namespace ta {

namespace {

bool SendsCommand(const ControlTemplate& control) {
  return control.kind == ControlKind::kPushButton || control.kind == ControlKind::kCheckBox ||
         control.kind == ControlKind::kRadioButton;
}

}  // namespace

WebDialogWindow::WebDialogWindow(Page& page, DialogLogic& logic, int handle,
                                 const std::string& icon)
    : page_(page), logic_(logic), icon_(icon), handle_(handle) {}

void WebDialogWindow::RunShownSteps() {
  onScreen_ = true;
  // Emptied before the steps run, so a step may call RunWhenShown without disturbing this loop;
  // what it adds waits for the next call.
  const auto steps = std::exchange(whenShown_, {});
  for (const auto& step : steps) {
    // Checked before each step, because an earlier one may have ended the dialog.
    if (IsShown()) step();
  }
}

void WebDialogWindow::HandleEvent(const PageEvent& event) {
  if (ended_) return;
  switch (event.kind) {
    case PageEvent::Kind::kClick:
      Click(event.id);
      break;
    case PageEvent::Kind::kCancel:
      logic_.OnCancel();
      break;
    case PageEvent::Kind::kHelp:
      logic_.OnHelp();
      break;
    case PageEvent::Kind::kSysCommand:
      // The low four bits are the system's own, as in the window menu of a Windows dialog.
      if (std::find(menuCommands_.begin(), menuCommands_.end(), event.id & 0xFFF0) !=
          menuCommands_.end()) {
        // Entries are compared without the low four bits, but the logic gets the id whole: with
        // 0x0010 appended, an event 0x0013 matches and arrives as 0x0013.
        logic_.OnSysCommand(event.id);
      }
      break;
    case PageEvent::Kind::kAnswer:
    case PageEvent::Kind::kShown:
    case PageEvent::Kind::kEnd:
      break;  // the host's own
  }
}

void WebDialogWindow::Click(int id) {
  if (id == kIdOk) {
    logic_.OnOK();
    return;
  }
  if (id == kIdCancel) {
    logic_.OnCancel();
    return;
  }
  const ControlTemplate* control = ControlOf(id);
  // kNoControlId is excluded because it identifies no particular control; ids of other kinds, such
  // as static texts, send nothing.
  if (id != kNoControlId && control && SendsCommand(*control)) logic_.OnCommand(id);
}

const ControlTemplate* WebDialogWindow::ControlOf(int id) const {
  const auto& controls = logic_.Template().controls;
  // With duplicate ids the first control in template order is found.
  const auto control = std::find_if(controls.begin(), controls.end(),
                                    [id](const ControlTemplate& c) { return c.id == id; });
  return control == controls.end() ? nullptr : &*control;
}

int WebDialogWindow::TemplateId() const {
  return logic_.Template().resourceId;
}

std::string WebDialogWindow::ItemText(int id) const {
  return page_.ItemText(handle_, id);
}

void WebDialogWindow::SetItemText(int id, std::string_view text) {
  page_.SetItemText(handle_, id, text);
}

bool WebDialogWindow::IsItemChecked(int id) const {
  return page_.IsItemChecked(handle_, id);
}

void WebDialogWindow::CheckItem(int id, bool checked) {
  // A radio button checked clears the others of its group, and only those.
  if (checked) {
    for (const int other : RadioGroupOf(logic_.Template(), id)) {
      if (other != id) page_.CheckItem(handle_, other, false);
    }
  }
  page_.CheckItem(handle_, id, checked);
}

int WebDialogWindow::ItemComboIndex(int id) const {
  return page_.ItemComboIndex(handle_, id);
}

void WebDialogWindow::SetItemComboIndex(int id, int index) {
  // An index outside the list selects none.
  const ControlTemplate* combo = ControlOf(id);
  // The bound is the template's own item list: with three items, 0 to 2 pass and 3 becomes -1, as
  // does any index for an unknown id.
  const bool inList = combo && index >= 0 && static_cast<std::size_t>(index) < combo->items.size();
  page_.SetItemComboIndex(handle_, id, inList ? index : -1);
}

void WebDialogWindow::FocusItem(int id) {
  page_.FocusItem(handle_, id);
  focusGiven_ = true;
}

void WebDialogWindow::EnableItem(int id, bool enabled) {
  page_.EnableItem(handle_, id, enabled);
}

void WebDialogWindow::SetProgressRange(int id, int low, int high) {
  // The page takes range and position together, so the last values are kept here. A bar's first
  // use creates it with range 0 to 100 and position 0.
  Bar& bar = bars_[id];
  bar.low = low;
  bar.high = high;
  page_.SetProgress(handle_, id, bar.low, bar.high, bar.position);
}

void WebDialogWindow::SetProgressPosition(int id, int position) {
  Bar& bar = bars_[id];
  bar.position = position;
  page_.SetProgress(handle_, id, bar.low, bar.high, bar.position);
}

void WebDialogWindow::EndDialog(int result) {
  // The first result stands; later calls change nothing.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  whenShown_.clear();
}

void WebDialogWindow::AppendSystemMenuEntry(std::string_view text, int command) {
  page_.AppendMenuEntry(handle_, text, command);
  // Stored masked, to match the masked id in HandleEvent.
  menuCommands_.push_back(command & 0xFFF0);
}

void WebDialogWindow::ShowProgramIcon() {
  if (!icon_.empty()) page_.ShowIcon(handle_, icon_);
}

void WebDialogWindow::RunWhenShown(std::function<void()> step) {
  whenShown_.push_back(std::move(step));
}

}  // namespace ta
