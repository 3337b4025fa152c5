// CPhoneBookDlg, "電話帳": the adapter's ten entries, each an address and a
// subaddress. Reads them when it opens; "全クリア" empties the edits; "登録"
// writes all ten under the notice window; Cancel sends nothing.
#pragma once

#include "config_app/adapter_dialog.h"

namespace ta {

class CPhoneBookDlg : public AdapterDialog {
 public:
  explicit CPhoneBookDlg(DialogHost& host);

  void OnOK() override;
  // "全クリア".
  void OnCommand(int id) override;

 protected:
  void ReadAdapter() override;

 private:
  void ClearAll();
  bool LengthsFit();
};

}  // namespace ta
