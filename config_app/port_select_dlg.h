// CPortSelectDlg: the choice of COM1 … COM9 offered after a failed connection.
// Opens with the button of g_portName's digit selected; OK puts the chosen
// digit into g_portName; Cancel leaves it as it was.
#pragma once

#include "desktop/host/dialog_logic.h"

namespace ta {

class CPortSelectDlg : public DialogLogic {
 public:
  explicit CPortSelectDlg(DialogHost& host);

  void OnInitDialog() override;
  void OnOK() override;
};

}  // namespace ta
