// CAboutDlg: program version and the adapter's firmware version, read anew
// each time the box opens.
#pragma once

#include "config_app/adapter_dialog.h"

namespace ta {

class CAboutDlg : public AdapterDialog {
 public:
  explicit CAboutDlg(DialogHost& host);

 protected:
  void ReadAdapter() override;
};

}  // namespace ta
