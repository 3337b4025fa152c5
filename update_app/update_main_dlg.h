// CUpdateMainDlg: taupdate's main window, the port choice. OK looks for the
// adapter on the chosen port under the notice window, asks for confirmation
// and runs the transfer; a port that does not answer leaves the window up.
#pragma once

#include <chrono>
#include <string>

#include "desktop/host/dialog_logic.h"
#include "update_app/update_progress_dlg.h"

namespace ta {

class CUpdateMainDlg : public DialogLogic {
 public:
  explicit CUpdateMainDlg(DialogHost& host,
                          std::chrono::milliseconds tickPeriod = kTransferTickPeriod);

  void OnInitDialog() override;
  // OK (the button or Enter): connect, confirm, transfer.
  void OnOK() override;
  // The about entry of the window menu.
  void OnSysCommand(int command) override;

  // The question asked before anything is sent to the adapter.
  static std::string ConfirmationText(const DialogHost& host);

 private:
  std::chrono::milliseconds tickPeriod_;
};

}  // namespace ta
