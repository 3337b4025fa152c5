// CAboutDlg: program version and the adapter's firmware version, read anew
// each time the box opens.
#pragma once

#include "desktop/template_dialog.h"

namespace ta {

class CAboutDlg : public TemplateDialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

 protected:
  void InitDialog() override;
};

}  // namespace ta
