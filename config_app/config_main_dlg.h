// CConfigMainDlg: taconfig's main window. Reads the call information when it
// opens, runs the settings dialogs, the reset, the clear and the about box,
// opens the help (its button and F1), and asks whether to store the settings
// when the user leaves.
#pragma once

#include "config_app/adapter_dialog.h"

namespace ta {

class CConfigMainDlg : public AdapterDialog {
 public:
  explicit CConfigMainDlg(DialogHost& host);

  // The about entry and the icon, then the opening reads.
  void OnInitDialog() override;
  // Leaving (終了, Esc, the close box): the store question.
  void OnCancel() override;
  void OnCommand(int id) override;
  void OnSysCommand(int command) override;
  // F1 asks for help too, as the help command does everywhere in the program.
  void OnHelp() override;

 protected:
  void ReadAdapter() override;

 private:
  void OnReset();
  void OnClearTotal();
  void RunAbout();
};

}  // namespace ta
