// The behaviour of one dialog, apart from any window system: what it does when
// it opens, on OK, Cancel, its buttons, its timer and its window menu. A host
// builds the window from Template() and calls these while it is up.
#pragma once

#include "desktop/host/dialog_host.h"
#include "desktop/host/dialog_template.h"

namespace ta {

class DialogLogic {
 public:
  DialogLogic(DialogHost& host, DialogTemplate dialogTemplate)
      : host_(host), template_(std::move(dialogTemplate)) {}
  virtual ~DialogLogic() = default;
  DialogLogic(const DialogLogic&) = delete;
  DialogLogic& operator=(const DialogLogic&) = delete;

  const DialogTemplate& Template() const { return template_; }
  DialogHost& Host() const { return host_; }

  // Shows the dialog modally over `parent`; what EndDialog was given.
  int DoModal(DialogWindow* parent = nullptr) { return host_.RunModal(*this, parent); }

  // The window while the dialog is up, else null.
  DialogWindow* Window() const { return window_; }

  // Called by the host: the window is built (and not shown yet) or gone.
  void Attach(DialogWindow* window) { window_ = window; }

  // Once, before the window is first shown.
  virtual void OnInitDialog() {}
  // The OK button or Enter.
  virtual void OnOK() { window_->EndDialog(kIdOk); }
  // The Cancel button, Esc or the close box.
  virtual void OnCancel() { window_->EndDialog(kIdCancel); }
  // Any other button, check box or radio button clicked.
  virtual void OnCommand(int /*id*/) {}
  // A command of the window menu (the system's own are handled by the host).
  virtual void OnSysCommand(int /*command*/) {}
  // The help key (F1) pressed while the window is active.
  virtual void OnHelp() {}

 protected:
  std::string Translate(const char* context, const char* source) const {
    return host_.Translate(context, source);
  }

 private:
  DialogHost& host_;
  DialogTemplate template_;
  DialogWindow* window_ = nullptr;
};

}  // namespace ta
