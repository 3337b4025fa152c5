// CUpdateAboutDlg: the program's version, from the window menu of the main window.
#pragma once

#include "desktop/host/dialog_logic.h"

namespace ta {

class CUpdateAboutDlg : public DialogLogic {
 public:
  explicit CUpdateAboutDlg(DialogHost& host);
};

}  // namespace ta
