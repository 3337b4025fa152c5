/*
 * Shows the own address and the incoming-call settings, and sends both groups back on OK. The base
 * class's OnInitDialog calls ReadAdapter, which fills the controls and keeps the reported
 * discrimination and caller-number values in members. OnOK falls back on those members when a
 * control has no choice, and the window closes only through the base OnOK.
 */
#include "config_app/call_settings_dlg.h"

#include <string>
#include <utility>

#include "commands/commands.h"
#include "config_app/config_templates.h"
#include "config_app/field_length.h"
#include "config_app/phone_book_dlg.h"
#include "desktop/shell/validation_messages.h"

namespace ta {

namespace {

// Radio button for each callerIdNotify value, in value order.
constexpr int kCallerIdRadios[] = {kIdCallerIdHide, kIdCallerIdNotify, kIdCallerIdAsContracted};

}  // namespace

CCallSettingsDlg::CCallSettingsDlg(DialogHost& host)
    : AdapterDialog(host, CallSettingsTemplate()) {}

void CCallSettingsDlg::OnCommand(int id) {
  if (id == kIdPhoneBook) CPhoneBookDlg(Host()).DoModal(Window());
}

void CCallSettingsDlg::ReadAdapter() {
  DialogWindow& window = *Window();
  std::string address;
  std::string subaddress;
  QueryOwnAddress(address, subaddress);
  window.SetItemText(kIdOwnAddress, address);
  window.SetItemText(kIdOwnSubaddress, subaddress);

  std::int32_t subaddressCheckOff = 0;
  std::int32_t globalCheckOff = 0;
  // Both members are passed by reference; discrimination_ starts at -1 and keeps that when the
  // adapter names no mode.
  QueryIncomingSettings(subaddressCheckOff, globalCheckOff, discrimination_, callerIdNotify_);
  window.CheckItem(kIdAcceptWithoutSubaddress, subaddressCheckOff != 0);
  window.SetItemComboIndex(kIdDiscrimination, discrimination_);
  // OnOK looks only at the accept button, so refuse is sent as 0.
  window.CheckItem(globalCheckOff != 0 ? kIdGlobalAccept : kIdGlobalRefuse, true);
  // The test keeps the index inside the three-element array; any other value leaves the buttons as
  // they are.
  if (callerIdNotify_ >= 0 && callerIdNotify_ <= 2)
    window.CheckItem(kCallerIdRadios[callerIdNotify_], true);
}

void CCallSettingsDlg::OnOK() {
  // Returning without the base call keeps the window open and sends nothing.
  if (!MayWriteSettings()) return;
  const DialogWindow& window = *Window();
  SetOwnAddress(window.ItemText(kIdOwnAddress), window.ItemText(kIdOwnSubaddress));

  const int discriminationChoice = window.ItemComboIndex(kIdDiscrimination);
  // Starts from the reported value, so an unknown one such as 5 goes back as 5 unless a button is
  // checked.
  std::int32_t callerIdNotify = callerIdNotify_;
  for (std::int32_t value = 0; value <= 2; ++value) {
    if (window.IsItemChecked(kCallerIdRadios[value])) callerIdNotify = value;
  }
  SetIncomingSettings(window.IsItemChecked(kIdAcceptWithoutSubaddress) ? 1 : 0,
                      window.IsItemChecked(kIdGlobalAccept) ? 1 : 0,
                      discriminationChoice >= 0 ? discriminationChoice : discrimination_,
                      callerIdNotify);

  // The lengths are checked after the lines went out, as the framework's data exchange does.
  if (LengthsFit()) AdapterDialog::OnOK();
}

bool CCallSettingsDlg::LengthsFit() {
  for (auto [id, limit] :
       {std::pair{kIdOwnAddress, kAddressLimit}, std::pair{kIdOwnSubaddress, kSubaddressLimit}}) {
    // A text exactly at the limit passes; the first field over it ends the check, so one message
    // shows at a time.
    if (FieldLength(Window()->ItemText(id)) > static_cast<std::size_t>(limit)) {
      Host().ShowMessage(Window(), LengthLimitMessage(Host(), limit), MessageIcon::kWarning);
      Window()->FocusItem(id);
      return false;
    }
  }
  return true;
}

}  // namespace ta
