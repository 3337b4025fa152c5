// A dialog built from its template: every control made into a Qt widget at its
// place, in tab order, with its radio group, default button and typing limit,
// and found again by its numeric id. It is the Qt host's DialogWindow: the
// neutral calls by id beside the QString ones.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "desktop/host/dialog_host.h"
#include "desktop/host/dialog_template.h"

class QButtonGroup;

namespace ta {

class TemplateDialog : public QDialog, public DialogWindow {
 public:
  explicit TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

  int ResourceId() const { return resourceId_; }

  // The control with this id, or nullptr.
  QWidget* Control(int id) const;
  template <typename Widget>
  Widget* ControlAs(int id) const {
    return qobject_cast<Widget*>(Control(id));
  }

  // Text of a label, field, button or edit.
  QString ControlText(int id) const;
  // Sets it; an edit shows a program-set text in full, beyond its typing limit.
  void SetControlText(int id, const QString& text);

  bool IsChecked(int id) const;
  // Checking a radio button clears the others of its group.
  void SetChecked(int id, bool checked);

  // Selected item of a combo box, -1 when none.
  int ComboIndex(int id) const;
  // An index outside the list leaves no item selected.
  void SetComboIndex(int id, int index);

  // Gives the control the focus; an edit gets its text selected too.
  void FocusControl(int id);

  // Runs InitDialog once, before the dialog is first shown, then gives the
  // focus to the first tab stop; false when InitDialog ended the dialog.
  bool Initialise();
  // Initialises the dialog first; one that ended there never shows.
  void setVisible(bool visible) override;

  // A command of the window menu: handed to the handler set, if any.
  void OnSysCommand(int command);
  void SetSysCommandHandler(std::function<void(int command)> handler);

  // Appends an entry that sends `command` to OnSysCommand. Linux windows have no
  // system menu of their own, so it goes into the window's context menu, behind
  // a separator, as it would at the system menu's end.
  void AppendSystemMenuEntry(std::string_view text, int command) override;

  // DialogWindow, in UTF-8.
  int TemplateId() const override { return resourceId_; }
  std::string ItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;
  bool IsItemChecked(int id) const override { return IsChecked(id); }
  void CheckItem(int id, bool checked) override { SetChecked(id, checked); }
  int ItemComboIndex(int id) const override { return ComboIndex(id); }
  void SetItemComboIndex(int id, int index) override { SetComboIndex(id, index); }
  void FocusItem(int id) override { FocusControl(id); }
  void EnableItem(int id, bool enabled) override;
  void SetProgressRange(int id, int low, int high) override;
  void SetProgressPosition(int id, int position) override;
  bool IsShown() const override;
  // From InitDialog: the window never shows.
  void EndDialog(int result) override;
  // The application's window icon.
  void ShowProgramIcon() override;
  // Held until the window shows, then posted to the event loop (which the
  // modal run enters then); dropped once the window has ended.
  void RunWhenShown(std::function<void()> step) override;

 protected:
  // The dialog's own initialisation (reading the adapter, filling controls).
  virtual void InitDialog() {}

 private:
  // `radioGroup`: the group a radio button joins.
  QWidget* MakeControl(const ControlTemplate& control, QButtonGroup* radioGroup);

  int resourceId_;
  bool initialised_ = false;
  bool initialising_ = false;
  std::optional<int> endedInInit_;
  std::vector<std::function<void()>> whenShown_;  // asked before the window showed
  QWidget* firstTabStop_ = nullptr;
  std::map<int, QWidget*> controls_;
  std::function<void(int)> sysCommandHandler_;
};

// The control with this id inside any template dialog (for code that holds
// only a widget, such as a test looking at the active modal window).
QWidget* FindControl(const QWidget* dialog, int id);

}  // namespace ta
