// CPortSelectDlg: the choice of COM1 … COM9 offered after a failed connection.
// Opens with the button of g_portName's digit selected; OK puts the chosen
// digit into g_portName; Cancel leaves it as it was.
#pragma once

#include "desktop/template_dialog.h"

namespace ta {

class CPortSelectDlg : public TemplateDialog {
 public:
  explicit CPortSelectDlg(QWidget* parent = nullptr);

  void accept() override;

 protected:
  void InitDialog() override;
};

}  // namespace ta
