/*
 * Shows the last calls, their charge and the running total, and leads to the settings dialogs. The
 * fields are filled once, when the base class's OnInitDialog calls ReadAdapter; later actions do
 * not read them again. Buttons arrive through OnCommand and the added about entry through
 * OnSysCommand, both ending in RunAbout. Leaving passes through OnCancel, which first asks whether
 * to store the settings.
 */
#include "config_app/config_main_dlg.h"

#include <string>

#include "commands/charge_replies.h"
#include "commands/commands.h"
#include "config_app/about_dlg.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/text_arguments.h"

namespace ta {

namespace {

// The cause texts are shared with the command line, in both languages.
TextLanguage CauseTextLanguage(const DialogHost& host) {
  return host.Language() == WindowLanguage::kEnglish ? TextLanguage::kEnglish
                                                     : TextLanguage::kJapanese;
}

}  // namespace

CConfigMainDlg::CConfigMainDlg(DialogHost& host) : AdapterDialog(host, ConfigMainTemplate()) {}

void CConfigMainDlg::OnInitDialog() {
  // Text resource 101.
  AddAboutEntry(*Window(), Translate("CConfigMainDlg", "バージョン情報 (&A)..."));
  Window()->ShowProgramIcon();
  // The base call makes the opening reads; without it the fields would stay unfilled and silence
  // from the adapter would go unnoticed.
  AdapterDialog::OnInitDialog();
}

void CConfigMainDlg::ReadAdapter() {
  DialogWindow& window = *Window();
  std::string lastCharge;
  std::string cause;
  QueryLastCall(lastCharge, cause);
  // The reported cause is replaced by its description before it reaches the window.
  cause = DescribedCause(cause, CauseTextLanguage(Host()));
  window.SetItemText(kIdPortInUse,
                     WithArguments(Translate("CConfigMainDlg", "%1 使用中"), {g_portName}));
  window.SetItemText(kIdLastCharge, lastCharge);
  window.SetItemText(kIdCause, cause);

  window.SetItemText(kIdTotalCharge, QueryTotalCharge());

  std::string calledAddress, calledSubaddress, callingAddress, callingSubaddress;
  // Four strings of one type: the called pair comes first, then the calling pair, and a swap would
  // still compile.
  QueryLastIncoming(calledAddress, calledSubaddress, callingAddress, callingSubaddress);
  window.SetItemText(kIdCalledAddress, calledAddress);
  window.SetItemText(kIdCalledSubaddress, calledSubaddress);
  window.SetItemText(kIdCallingAddress, callingAddress);
  window.SetItemText(kIdCallingSubaddress, callingSubaddress);

  std::string outgoingAddress, outgoingSubaddress;
  QueryLastOutgoing(outgoingAddress, outgoingSubaddress);
  window.SetItemText(kIdOutgoingAddress, outgoingAddress);
  window.SetItemText(kIdOutgoingSubaddress, outgoingSubaddress);
}

void CConfigMainDlg::OnCommand(int id) {
  switch (id) {
    case kIdCallSettings:
      // A new dialog object for each opening starts with fresh members and reads the adapter
      // again.
      CCallSettingsDlg(Host()).DoModal(Window());
      break;
    case kIdDetailSettings:
      CDetailSettingsDlg(Host()).DoModal(Window());
      break;
    case kIdReset:
      OnReset();
      break;
    case kIdClearTotal:
      OnClearTotal();
      break;
    case kIdAbout:
      RunAbout();
      break;
    case kIdHelp:
      Host().OpenHelp(Window());
      break;
    default:
      break;
  }
}

void CConfigMainDlg::OnSysCommand(int command) {
  if (IsAboutCommand(command)) RunAbout();
}

void CConfigMainDlg::OnHelp() {
  Host().OpenHelp(Window());
}

void CConfigMainDlg::RunAbout() {
  CAboutDlg(Host()).DoModal(Window());
}

void CConfigMainDlg::OnReset() {
  const std::string question = Translate("CConfigMainDlg",
                                         "ＫＯＲＶＩＡＸ－７の設定内容を初期値に戻します。\n"
                                         "（ただし、電話帳、自己アドレス、自己サブアドレスは\n"
                                         "初期化しません。）");
  // Anything but OK leaves the adapter untouched. After a reset this window keeps its texts, since
  // they come from the opening reads.
  if (Host().ShowMessage(Window(), question, MessageIcon::kWarning, MessageButtons::kOkCancel) ==
      MessageAnswer::kOk) {
    ResetToDefaults();
  }
}

void CConfigMainDlg::OnClearTotal() {
  // The field is set by hand because ReadAdapter runs only when the window opens.
  Window()->SetItemText(kIdTotalCharge, "0");
  ClearTotalCharge();
}

void CConfigMainDlg::OnCancel() {
  const std::string question =
      Translate("CConfigMainDlg",
                "設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？"
                "（書き込まない場合、設定値はＫＯＲＶＩＡＸ－７の電源を切ると保存されません。）");
  // Only the base OnCancel closes the window, so any answer other than yes or no keeps it open.
  switch (
      Host().ShowMessage(Window(), question, MessageIcon::kWarning, MessageButtons::kYesNoCancel)) {
    case MessageAnswer::kYes:
      // The store command must go out before the window ends, because CConfigApp closes the port
      // as soon as DoModal returns.
      StoreSettings();
      AdapterDialog::OnCancel();
      break;
    case MessageAnswer::kNo:
      AdapterDialog::OnCancel();
      break;
    default:
      break;  // stay
  }
}

}  // namespace ta
