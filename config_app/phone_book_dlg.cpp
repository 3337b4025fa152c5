#include "config_app/phone_book_dlg.h"

#include <QCoreApplication>
#include <QPushButton>
#include <memory>

#include "config_app/config_templates.h"
#include "desktop/message_box.h"
#include "desktop/startup_notice.h"

namespace ta {

CPhoneBookDlg::CPhoneBookDlg(QWidget* parent) : AdapterDialog(PhoneBookTemplate(), parent) {
  connect(ControlAs<QPushButton>(kIdClearAll), &QPushButton::clicked, this, [this] { ClearAll(); });
}

void CPhoneBookDlg::ReadAdapter() {
  PhoneBookTexts addresses;
  PhoneBookTexts subaddresses;
  QueryPhoneBook(addresses, subaddresses);
  for (std::size_t entry = 0; entry < addresses.size(); ++entry) {
    SetControlText(kPhoneBookRows[entry].addressId, QString::fromStdString(addresses[entry]));
    SetControlText(kPhoneBookRows[entry].subaddressId, QString::fromStdString(subaddresses[entry]));
  }
}

void CPhoneBookDlg::ClearAll() {
  for (const PhoneBookRow& row : kPhoneBookRows) {
    SetControlText(row.addressId, QString());
    SetControlText(row.subaddressId, QString());
  }
}

void CPhoneBookDlg::accept() {
  if (!MayWriteSettings()) return;
  PhoneBookTexts addresses;
  PhoneBookTexts subaddresses;
  for (std::size_t entry = 0; entry < addresses.size(); ++entry) {
    addresses[entry] = ControlText(kPhoneBookRows[entry].addressId).toStdString();
    subaddresses[entry] = ControlText(kPhoneBookRows[entry].subaddressId).toStdString();
  }
  {
    // Ten lines with an acknowledgement wait each: show that something is going on.
    CStartupNoticeDlg notice(ConfigNoticeTemplate(), this);
    notice.SetText(QCoreApplication::translate("CPhoneBookDlg", "電話帳を登録中です..."));
    SetPhoneBook(addresses, subaddresses);
  }
  if (LengthsFit()) TemplateDialog::accept();
}

bool CPhoneBookDlg::LengthsFit() {
  auto check = [this](int id, int limit) {
    if (ControlText(id).size() <= limit) return true;
    ShowMessage(this, LengthLimitMessage(limit), QMessageBox::Warning);
    FocusControl(id);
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
