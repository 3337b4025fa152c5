// CAboutDlg: program version and the adapter's firmware version, read anew
// each time the box opens.
#pragma once

#include "config_app/adapter_dialog.h"

namespace ta {

class CAboutDlg : public AdapterDialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

 protected:
  void ReadAdapter() override;
};

}  // namespace ta
