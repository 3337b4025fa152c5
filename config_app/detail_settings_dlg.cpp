#include "config_app/detail_settings_dlg.h"

#include "commands/commands.h"
#include "config_app/config_templates.h"
#include "config_app/unsigned_field.h"
#include "desktop/message_box.h"

namespace ta {

namespace {

// The BOD combos in the order SetBodSettings takes their indexes.
constexpr int kBodCombos[] = {kIdLinkAddTime, kIdLinkDelTime, kIdLinkAddThreshold,
                              kIdLinkDelThreshold};
// Radio button for each ER mode value, in value order.
constexpr int kErRadios[] = {kIdErFollow, kIdErAlwaysOn, kIdErDuringCall};

}  // namespace

CDetailSettingsDlg::CDetailSettingsDlg(QWidget* parent)
    : AdapterDialog(DetailSettingsTemplate(), parent) {
  SetControlText(kIdDataTransferHours, QString::number(dataTransferHours_));
  SetControlText(kIdNoTrafficMinutes, QString::number(noTrafficMinutes_));
}

void CDetailSettingsDlg::ReadAdapter() {
  std::int32_t noTrafficMinutes = 0;
  std::int32_t dataTransferHours = 0;
  QueryLineTimers(noTrafficMinutes, dataTransferHours);
  noTrafficMinutes_ = static_cast<std::uint32_t>(noTrafficMinutes);
  dataTransferHours_ = static_cast<std::uint32_t>(dataTransferHours);

  std::int32_t bodOn = 0;
  auto& [addTime, delTime, addThreshold, delThreshold] = reportedBodIndexes_;
  QueryBodSettings(bodOn, addTime, delTime, addThreshold, delThreshold);
  SetChecked(bodOn != 0 ? kIdBodOn : kIdBodOff, true);
  for (std::size_t i = 0; i < reportedBodIndexes_.size(); ++i) {
    SetComboIndex(kBodCombos[i], reportedBodIndexes_[i]);
  }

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

  SetLineTimers(static_cast<std::int32_t>(noTrafficMinutes_),
                static_cast<std::int32_t>(dataTransferHours_));
  SetBodSettings(IsChecked(kIdBodOn) ? 1 : 0, ComboValue(kBodCombos[0], reportedBodIndexes_[0]),
                 ComboValue(kBodCombos[1], reportedBodIndexes_[1]),
                 ComboValue(kBodCombos[2], reportedBodIndexes_[2]),
                 ComboValue(kBodCombos[3], reportedBodIndexes_[3]));
  std::int32_t erMode = reportedErMode_;
  for (std::int32_t value = 0; value <= 2; ++value) {
    if (IsChecked(kErRadios[value])) erMode = value;
  }
  SetErMode(erMode);
  SetCallbackMode(IsChecked(kIdCallbackOn) ? 1 : 0);
  TemplateDialog::accept();
}

}  // namespace ta
