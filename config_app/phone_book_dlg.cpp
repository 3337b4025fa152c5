/*
 * Edits the adapter's phone book as two parallel lists of texts. Index n in both lists belongs to
 * row n of kPhoneBookRows, which supplies the ids for filling, clearing, reading and checking the
 * edits.
 */
#include "config_app/phone_book_dlg.h"

#include "commands/commands.h"
#include "config_app/config_templates.h"
#include "config_app/field_length.h"
#include "desktop/shell/startup_notice_template.h"
#include "desktop/shell/validation_messages.h"

namespace ta {

CPhoneBookDlg::CPhoneBookDlg(DialogHost& host) : AdapterDialog(host, PhoneBookTemplate()) {}

void CPhoneBookDlg::OnCommand(int id) {
  if (id == kIdClearAll) ClearAll();
}

// The lists must not be longer than the ten rows, since their size drives the index into the
// table.
void CPhoneBookDlg::ReadAdapter() {
  PhoneBookTexts addresses;
  PhoneBookTexts subaddresses;
  QueryPhoneBook(addresses, subaddresses);
  for (std::size_t entry = 0; entry < addresses.size(); ++entry) {
    Window()->SetItemText(kPhoneBookRows[entry].addressId, addresses[entry]);
    Window()->SetItemText(kPhoneBookRows[entry].subaddressId, subaddresses[entry]);
  }
}

// Empties the edits only; the adapter keeps its entries until OnOK sends the blank texts.
void CPhoneBookDlg::ClearAll() {
  for (const PhoneBookRow& row : kPhoneBookRows) {
    Window()->SetItemText(row.addressId, "");
    Window()->SetItemText(row.subaddressId, "");
  }
}

void CPhoneBookDlg::OnOK() {
  if (!MayWriteSettings()) return;
  PhoneBookTexts addresses;
  PhoneBookTexts subaddresses;
  for (std::size_t entry = 0; entry < addresses.size(); ++entry) {
    addresses[entry] = Window()->ItemText(kPhoneBookRows[entry].addressId);
    subaddresses[entry] = Window()->ItemText(kPhoneBookRows[entry].subaddressId);
  }
  {
    // Ten lines with an acknowledgement wait each: show that something is going on.
    const auto notice = Host().ShowNotice(ConfigNoticeTemplate(), kNoticeTextId, Window());
    // The notice is released at the end of this block, after SetPhoneBook has returned.
    notice->SetText(Translate("CPhoneBookDlg", "電話帳を登録中です..."));
    SetPhoneBook(addresses, subaddresses);
  }
  if (LengthsFit()) AdapterDialog::OnOK();
}

// Stops at the first text that is too long and puts the focus there. All addresses are checked
// before any subaddress, so entry 9's address is reported ahead of entry 0's subaddress.
bool CPhoneBookDlg::LengthsFit() {
  auto check = [this](int id, int limit) {
    // Counts as the edit does, not in bytes: "０１" takes six bytes in UTF-8 but has length 2.
    if (FieldLength(Window()->ItemText(id)) <= static_cast<std::size_t>(limit)) return true;
    Host().ShowMessage(Window(), LengthLimitMessage(Host(), limit), MessageIcon::kWarning);
    Window()->FocusItem(id);
    return false;
  };
  for (const PhoneBookRow& row : kPhoneBookRows) {
    if (!check(row.addressId, kAddressLimit)) return false;
  }
  for (const PhoneBookRow& row : kPhoneBookRows) {
    if (!check(row.subaddressId, kSubaddressLimit)) return false;
  }
  return true;
}

}  // namespace ta
