// CUpdateAboutDlg: the program's version, from the window menu of the main window.
#pragma once

#include "desktop/template_dialog.h"

namespace ta {

class CUpdateAboutDlg : public TemplateDialog {
 public:
  explicit CUpdateAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ta
