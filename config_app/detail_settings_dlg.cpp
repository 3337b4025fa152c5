/*
 * Shows the adapter's line settings and writes them back on OK. ReadAdapter keeps each reply in a
 * reported member besides showing it; OnOK starts from those copies and replaces what the controls
 * hold, so values without a control or without a choice return as they came. Both timers are
 * checked before the first write, so a bad entry leaves the adapter untouched.
 */
#include "config_app/detail_settings_dlg.h"

#include <string>

#include "commands/commands.h"
#include "config_app/config_templates.h"
#include "config_app/unsigned_field.h"
#include "desktop/shell/validation_messages.h"

namespace ta {

namespace {

// Each BOD combo and the step index it shows.
struct BodCombo {
  int id;
  std::int32_t BodSettings::*index;
};
// Pairing each id with a member pointer lets ReadAdapter and OnOK share one table, so a combo
// cannot be shown from one index and saved to another.
constexpr BodCombo kBodCombos[] = {{kIdLinkAddTime, &BodSettings::linkAddTimeIndex},
                                   {kIdLinkDelTime, &BodSettings::linkDelTimeIndex},
                                   {kIdLinkAddThreshold, &BodSettings::linkAddThresholdIndex},
                                   {kIdLinkDelThreshold, &BodSettings::linkDelThresholdIndex}};
// Radio button for each ER mode value, in value order.
constexpr int kErRadios[] = {kIdErFollow, kIdErAlwaysOn, kIdErDuringCall};

}  // namespace

CDetailSettingsDlg::CDetailSettingsDlg(DialogHost& host)
    : AdapterDialog(host, DetailSettingsTemplate()) {}

void CDetailSettingsDlg::ReadAdapter() {
  DialogWindow& window = *Window();
  reportedTimers_ = QueryLineTimers();
  noTrafficMinutes_ = static_cast<std::uint32_t>(reportedTimers_.noTrafficMinutes);
  dataTransferHours_ = static_cast<std::uint32_t>(reportedTimers_.dataTransferHours);

  reportedBod_ = QueryBodSettings();
  window.CheckItem(reportedBod_.bodOn != 0 ? kIdBodOn : kIdBodOff, true);
  for (const BodCombo& combo : kBodCombos) {
    window.SetItemComboIndex(combo.id, reportedBod_.*combo.index);
  }

  QueryErMode(reportedErMode_);
  // A mode outside 0 to 2 has no radio button. With 3, for example, nothing is checked, and OnOK
  // sends 3 back unless the user picks a button.
  if (reportedErMode_ >= 0 && reportedErMode_ <= 2) {
    window.CheckItem(kErRadios[reportedErMode_], true);
  }

  window.CheckItem(QueryCallbackMode() != 0 ? kIdCallbackOn : kIdCallbackOff, true);

  // Shown as they come: a value above 10 from the adapter is not checked here.
  window.SetItemText(kIdDataTransferHours, std::to_string(dataTransferHours_));
  window.SetItemText(kIdNoTrafficMinutes, std::to_string(noTrafficMinutes_));
}

// Text that does not parse and a number above the maximum get different messages, but both put the
// focus back on the edit and return nothing, which makes OnOK stop with the dialog open.
std::optional<std::uint32_t> CDetailSettingsDlg::TakeTimer(int id) {
  const std::optional<std::uint32_t> value = ParseUnsignedField(Window()->ItemText(id));
  if (!value) {
    Host().ShowMessage(Window(), PositiveIntegerMessage(Host()), MessageIcon::kWarning);
  } else if (*value > kTimerMaximum) {
    Host().ShowMessage(Window(), IntegerRangeMessage(Host(), kTimerMinimum, kTimerMaximum),
                       MessageIcon::kWarning);
  } else {
    return value;
  }
  Window()->FocusItem(id);
  return std::nullopt;
}

// A negative index means that nothing is selected; 0 is a real choice, the first in the list.
std::int32_t CDetailSettingsDlg::ComboValue(int id, std::int32_t reported) const {
  const int choice = Window()->ItemComboIndex(id);
  return choice >= 0 ? choice : reported;
}

void CDetailSettingsDlg::OnOK() {
  if (!MayWriteSettings()) return;
  // Hours come first, so if both edits are wrong only this one is reported.
  const std::optional<std::uint32_t> hours = TakeTimer(kIdDataTransferHours);
  if (!hours) return;
  const std::optional<std::uint32_t> minutes = TakeTimer(kIdNoTrafficMinutes);
  if (!minutes) return;
  dataTransferHours_ = *hours;
  noTrafficMinutes_ = *minutes;

  LineTimers timers = reportedTimers_;
  timers.noTrafficMinutes = static_cast<std::int32_t>(noTrafficMinutes_);
  timers.dataTransferHours = static_cast<std::int32_t>(dataTransferHours_);
  SetLineTimers(timers);
  BodSettings bod = reportedBod_;
  bod.bodOn = Window()->IsItemChecked(kIdBodOn) ? 1 : 0;
  for (const BodCombo& combo : kBodCombos) {
    bod.*combo.index = ComboValue(combo.id, reportedBod_.*combo.index);
  }
  SetBodSettings(bod);
  // Starts from the reported mode, which survives the loop when no button is checked.
  std::int32_t erMode = reportedErMode_;
  for (std::int32_t value = 0; value <= 2; ++value) {
    if (Window()->IsItemChecked(kErRadios[value])) erMode = value;
  }
  SetErMode(erMode);
  SetCallbackMode(Window()->IsItemChecked(kIdCallbackOn) ? 1 : 0);
  AdapterDialog::OnOK();
}

}  // namespace ta
