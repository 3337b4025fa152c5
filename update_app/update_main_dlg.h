// CUpdateMainDlg: taupdate's main window, the port choice. OK looks for the
// adapter on the chosen port under the notice window, asks for confirmation
// and runs the transfer; a port that does not answer leaves the window up.
#pragma once

#include <QIcon>
#include <chrono>

#include "desktop/template_dialog.h"
#include "update_app/update_progress_dlg.h"

namespace ta {

class CUpdateMainDlg : public TemplateDialog {
 public:
  explicit CUpdateMainDlg(std::chrono::milliseconds tickPeriod = kTransferTickPeriod,
                          QWidget* parent = nullptr);

  // OK (the button or Enter): connect, confirm, transfer.
  void accept() override;

  // The question asked before anything is sent to the adapter.
  static QString ConfirmationText();

 protected:
  void InitDialog() override;

 private:
  std::chrono::milliseconds tickPeriod_;
  QIcon icon_;
};

}  // namespace ta
