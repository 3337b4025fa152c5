// CConfigMainDlg: taconfig's main window. Reads the call information when it
// opens, runs the settings dialogs, the reset, the clear and the about box,
// opens the help, and asks whether to store the settings when the user leaves.
#pragma once

#include "config_app/adapter_dialog.h"

namespace ta {

class HelpLauncher;

class CConfigMainDlg : public AdapterDialog {
 public:
  explicit CConfigMainDlg(const HelpLauncher& help, QWidget* parent = nullptr);

  // Leaving (終了, Esc, the close box): the store question.
  void reject() override;

 protected:
  void ReadAdapter() override;

 private:
  void OnReset();
  void OnClearTotal();
  void RunAbout();

  const HelpLauncher& help_;
};

}  // namespace ta
