#include "config_app/config_main_dlg.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QShortcut>
#include <string>

#include "commands/charge_replies.h"
#include "commands/commands.h"
#include "config_app/about_dlg.h"
#include "config_app/app_icon.h"
#include "config_app/call_settings_dlg.h"
#include "config_app/config_templates.h"
#include "config_app/detail_settings_dlg.h"
#include "desktop/help_launcher.h"
#include "desktop/message_box.h"
#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_globals.h"
#include "desktop/ui_language.h"

namespace ta {

namespace {

QString FromLine(const std::string& text) {
  return QString::fromStdString(text);
}

// The cause texts are shared with the command line, in both languages.
TextLanguage CauseTextLanguage() {
  return ShownUiLanguage() == UiLanguage::kEnglish ? TextLanguage::kEnglish
                                                   : TextLanguage::kJapanese;
}

}  // namespace

CConfigMainDlg::CConfigMainDlg(const HelpLauncher& help, QWidget* parent)
    : AdapterDialog(ConfigMainTemplate(), parent), help_(help) {
  // Text resource 101.
  AddAboutEntry(
      *this, QCoreApplication::translate("CConfigMainDlg", "バージョン情報 (&A)...").toStdString());
  SetSysCommandHandler([this](int command) {
    if (IsAboutCommand(command)) RunAbout();
  });
  setWindowIcon(ConfigAppIcon());
  auto onClick = [this](int id, auto handler) {
    connect(ControlAs<QPushButton>(id), &QPushButton::clicked, this, handler);
  };
  onClick(kIdCallSettings, [this] { CCallSettingsDlg(this).exec(); });
  onClick(kIdDetailSettings, [this] { CDetailSettingsDlg(this).exec(); });
  onClick(kIdReset, [this] { OnReset(); });
  onClick(kIdClearTotal, [this] { OnClearTotal(); });
  onClick(kIdAbout, [this] { RunAbout(); });
  onClick(kIdHelp, [this] { help_.Open(this); });
  // F1 asks for help too, as the help command does everywhere in the program.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          [this] { help_.Open(this); });
}

void CConfigMainDlg::ReadAdapter() {
  std::string lastCharge;
  std::string cause;
  QueryLastCall(lastCharge, cause);
  cause = DescribedCause(cause, CauseTextLanguage());
  SetControlText(
      kIdPortInUse,
      QCoreApplication::translate("CConfigMainDlg", "%1 使用中").arg(FromLine(g_portName)));
  SetControlText(kIdLastCharge, FromLine(lastCharge));
  SetControlText(kIdCause, FromLine(cause));

  SetControlText(kIdTotalCharge, FromLine(QueryTotalCharge()));

  std::string calledAddress, calledSubaddress, callingAddress, callingSubaddress;
  QueryLastIncoming(calledAddress, calledSubaddress, callingAddress, callingSubaddress);
  SetControlText(kIdCalledAddress, FromLine(calledAddress));
  SetControlText(kIdCalledSubaddress, FromLine(calledSubaddress));
  SetControlText(kIdCallingAddress, FromLine(callingAddress));
  SetControlText(kIdCallingSubaddress, FromLine(callingSubaddress));

  std::string outgoingAddress, outgoingSubaddress;
  QueryLastOutgoing(outgoingAddress, outgoingSubaddress);
  SetControlText(kIdOutgoingAddress, FromLine(outgoingAddress));
  SetControlText(kIdOutgoingSubaddress, FromLine(outgoingSubaddress));
}

void CConfigMainDlg::RunAbout() {
  CAboutDlg(this).exec();
}

void CConfigMainDlg::OnReset() {
  const QString question =
      QCoreApplication::translate("CConfigMainDlg",
                                  "ＫＯＲＶＩＡＸ－７の設定内容を初期値に戻します。\n"
                                  "（ただし、電話帳、自己アドレス、自己サブアドレスは\n"
                                  "初期化しません。）");
  if (ShowMessage(this, question, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) ==
      QMessageBox::Ok) {
    ResetToDefaults();
  }
}

void CConfigMainDlg::OnClearTotal() {
  SetControlText(kIdTotalCharge, QStringLiteral("0"));
  ClearTotalCharge();
}

void CConfigMainDlg::reject() {
  const QString question = QCoreApplication::translate(
      "CConfigMainDlg",
      "設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？"
      "（書き込まない場合、設定値はＫＯＲＶＩＡＸ－７の電源を切ると保存されません。）");
  switch (ShowMessage(this, question, QMessageBox::Warning,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      StoreSettings();
      TemplateDialog::reject();
      break;
    case QMessageBox::No:
      TemplateDialog::reject();
      break;
    default:
      break;  // stay
  }
}

}  // namespace ta
