#include "config_app/call_settings_dlg.h"

#include <QPushButton>
#include <string>

#include "commands/commands.h"
#include "config_app/config_templates.h"
#include "config_app/phone_book_dlg.h"
#include "desktop/message_box.h"

namespace ta {

namespace {

// Radio button for each callerIdNotify value, in value order.
constexpr int kCallerIdRadios[] = {kIdCallerIdHide, kIdCallerIdNotify, kIdCallerIdAsContracted};

}  // namespace

CCallSettingsDlg::CCallSettingsDlg(QWidget* parent)
    : AdapterDialog(CallSettingsTemplate(), parent) {
  connect(ControlAs<QPushButton>(kIdPhoneBook), &QPushButton::clicked, this,
          [this] { CPhoneBookDlg(this).exec(); });
}

void CCallSettingsDlg::ReadAdapter() {
  std::string address;
  std::string subaddress;
  QueryOwnAddress(address, subaddress);
  SetControlText(kIdOwnAddress, QString::fromStdString(address));
  SetControlText(kIdOwnSubaddress, QString::fromStdString(subaddress));

  std::int32_t subaddressCheckOff = 0;
  std::int32_t globalCheckOff = 0;
  QueryIncomingSettings(subaddressCheckOff, globalCheckOff, discrimination_, callerIdNotify_);
  SetChecked(kIdAcceptWithoutSubaddress, subaddressCheckOff != 0);
  SetComboIndex(kIdDiscrimination, discrimination_);
  SetChecked(globalCheckOff != 0 ? kIdGlobalAccept : kIdGlobalRefuse, true);
  if (callerIdNotify_ >= 0 && callerIdNotify_ <= 2)
    SetChecked(kCallerIdRadios[callerIdNotify_], true);
}

void CCallSettingsDlg::accept() {
  if (!MayWriteSettings()) return;
  SetOwnAddress(ControlText(kIdOwnAddress).toStdString(),
                ControlText(kIdOwnSubaddress).toStdString());

  const int discriminationChoice = ComboIndex(kIdDiscrimination);
  std::int32_t callerIdNotify = callerIdNotify_;
  for (std::int32_t value = 0; value <= 2; ++value) {
    if (IsChecked(kCallerIdRadios[value])) callerIdNotify = value;
  }
  SetIncomingSettings(
      IsChecked(kIdAcceptWithoutSubaddress) ? 1 : 0, IsChecked(kIdGlobalAccept) ? 1 : 0,
      discriminationChoice >= 0 ? discriminationChoice : discrimination_, callerIdNotify);

  // The lengths are checked after the lines went out, as the framework's data exchange does.
  if (LengthsFit()) TemplateDialog::accept();
}

bool CCallSettingsDlg::LengthsFit() {
  for (auto [id, limit] :
       {std::pair{kIdOwnAddress, kAddressLimit}, std::pair{kIdOwnSubaddress, kSubaddressLimit}}) {
    if (ControlText(id).size() > limit) {
      ShowMessage(this, LengthLimitMessage(limit), QMessageBox::Warning);
      FocusControl(id);
      return false;
    }
  }
  return true;
}

}  // namespace ta
