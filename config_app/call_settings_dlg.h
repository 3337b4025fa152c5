// CCallSettingsDlg, "発着信設定": own address and subaddress, incoming calls
// without subaddress, global incoming calls, discrimination, caller-number
// notification. Reads the adapter when it opens; "登録" writes every setting;
// Cancel sends nothing.
#pragma once

#include <cstdint>

#include "config_app/adapter_dialog.h"

namespace ta {

class CCallSettingsDlg : public AdapterDialog {
 public:
  explicit CCallSettingsDlg(DialogHost& host);

  void OnOK() override;
  // "電話帳" opens the phone book over this dialog.
  void OnCommand(int id) override;

 protected:
  void ReadAdapter() override;

 private:
  // Focuses the first edit longer than its limit and says so; false then.
  bool LengthsFit();

  // As the adapter reported them, sent back unchanged while no choice replaces them.
  std::int32_t discrimination_ = -1;
  std::int32_t callerIdNotify_ = 0;
};

}  // namespace ta
