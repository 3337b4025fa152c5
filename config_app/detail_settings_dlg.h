// CDetailSettingsDlg, "詳細設定": the two line timers, throughput BOD, ER
// signal handling and free callback. Reads the adapter when it opens; "登録"
// checks both timers for 0 … 10 and then writes every setting; Cancel sends nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "commands/line_replies.h"
#include "config_app/adapter_dialog.h"

namespace ta {

class CDetailSettingsDlg : public AdapterDialog {
 public:
  explicit CDetailSettingsDlg(DialogHost& host);

  void OnOK() override;

 protected:
  void ReadAdapter() override;

 private:
  // The timer in edit `id`, or nothing after telling the user what is wrong.
  std::optional<std::uint32_t> TakeTimer(int id);
  // The combo's choice, or the index the adapter reported when none is chosen.
  std::int32_t ComboValue(int id, std::int32_t reported) const;

  std::uint32_t noTrafficMinutes_ = 0;
  std::uint32_t dataTransferHours_ = 0;
  // As the adapter reported them, sent back unchanged where no control replaces them.
  LineTimers reportedTimers_;
  BodSettings reportedBod_{.bodOn = 0,
                           .linkAddTimeIndex = -1,
                           .linkDelTimeIndex = -1,
                           .linkAddThresholdIndex = -1,
                           .linkDelThresholdIndex = -1};
  std::int32_t reportedErMode_ = 0;
};

}  // namespace ta
