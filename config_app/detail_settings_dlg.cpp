#include "config_app/detail_settings_dlg.h"

#include "commands/commands.h"
#include "config_app/config_templates.h"
#include "config_app/unsigned_field.h"
#include "desktop/message_box.h"

namespace ta {

namespace {

// Each BOD combo and the step index it shows.
struct BodCombo {
  int id;
  std::int32_t BodSettings::*index;
};
constexpr BodCombo kBodCombos[] = {{kIdLinkAddTime, &BodSettings::linkAddTimeIndex},
                                   {kIdLinkDelTime, &BodSettings::linkDelTimeIndex},
                                   {kIdLinkAddThreshold, &BodSettings::linkAddThresholdIndex},
                                   {kIdLinkDelThreshold, &BodSettings::linkDelThresholdIndex}};
// Radio button for each ER mode value, in value order.
constexpr int kErRadios[] = {kIdErFollow, kIdErAlwaysOn, kIdErDuringCall};

}  // namespace

CDetailSettingsDlg::CDetailSettingsDlg(QWidget* parent)
    : AdapterDialog(DetailSettingsTemplate(), parent) {
  SetControlText(kIdDataTransferHours, QString::number(dataTransferHours_));
  SetControlText(kIdNoTrafficMinutes, QString::number(noTrafficMinutes_));
}

void CDetailSettingsDlg::ReadAdapter() {
  reportedTimers_ = QueryLineTimers();
  noTrafficMinutes_ = static_cast<std::uint32_t>(reportedTimers_.noTrafficMinutes);
  dataTransferHours_ = static_cast<std::uint32_t>(reportedTimers_.dataTransferHours);

  reportedBod_ = QueryBodSettings();
  SetChecked(reportedBod_.bodOn != 0 ? kIdBodOn : kIdBodOff, true);
  for (const BodCombo& combo : kBodCombos) SetComboIndex(combo.id, reportedBod_.*combo.index);

  QueryErMode(reportedErMode_);
  if (reportedErMode_ >= 0 && reportedErMode_ <= 2) SetChecked(kErRadios[reportedErMode_], true);

  SetChecked(QueryCallbackMode() != 0 ? kIdCallbackOn : kIdCallbackOff, true);

  // Shown as they come: a value above 10 from the adapter is not checked here.
  SetControlText(kIdDataTransferHours, QString::number(dataTransferHours_));
  SetControlText(kIdNoTrafficMinutes, QString::number(noTrafficMinutes_));
}

std::optional<std::uint32_t> CDetailSettingsDlg::TakeTimer(int id) {
  const std::optional<std::uint32_t> value = ParseUnsignedField(ControlText(id).toStdString());
  if (!value) {
    ShowMessage(this, PositiveIntegerMessage(), QMessageBox::Warning);
  } else if (*value > kTimerMaximum) {
    ShowMessage(this, IntegerRangeMessage(kTimerMinimum, kTimerMaximum), QMessageBox::Warning);
  } else {
    return value;
  }
  FocusControl(id);
  return std::nullopt;
}

std::int32_t CDetailSettingsDlg::ComboValue(int id, std::int32_t reported) const {
  const int choice = ComboIndex(id);
  return choice >= 0 ? choice : reported;
}

void CDetailSettingsDlg::accept() {
  if (!MayWriteSettings()) return;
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
  bod.bodOn = IsChecked(kIdBodOn) ? 1 : 0;
  for (const BodCombo& combo : kBodCombos) {
    bod.*combo.index = ComboValue(combo.id, reportedBod_.*combo.index);
  }
  SetBodSettings(bod);
  std::int32_t erMode = reportedErMode_;
  for (std::int32_t value = 0; value <= 2; ++value) {
    if (IsChecked(kErRadios[value])) erMode = value;
  }
  SetErMode(erMode);
  SetCallbackMode(IsChecked(kIdCallbackOn) ? 1 : 0);
  TemplateDialog::accept();
}

}  // namespace ta
