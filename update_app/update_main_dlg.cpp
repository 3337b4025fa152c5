#include "update_app/update_main_dlg.h"

#include <QCoreApplication>

#include "desktop/message_box.h"
#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_warning.h"
#include "desktop/startup_notice.h"
#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "update_app/update_about_dlg.h"
#include "update_app/update_icon.h"
#include "update_app/update_templates.h"

namespace ta {

CUpdateMainDlg::CUpdateMainDlg(std::chrono::milliseconds tickPeriod, QWidget* parent)
    : TemplateDialog(UpdateMainTemplate(), parent),
      tickPeriod_(tickPeriod),
      icon_(UpdateAppIcon()) {}

QString CUpdateMainDlg::ConfirmationText() {
  QString text = QCoreApplication::translate("CUpdateMainDlg", "本当に実行してよろしいですか？");
  if (kFirmwareIsTestImage) {
    // Built without a real image: the one on board is only for the simulator.
    text += QCoreApplication::translate(
        "CUpdateMainDlg",
        "\n（このプログラムのファームウェアはテスト用です。実機には書き込まないでください。）");
  }
  return text;
}

void CUpdateMainDlg::InitDialog() {
  // Text resource 101.
  AddAboutEntry(*this, QCoreApplication::translate("CUpdateMainDlg", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."),
                [this] { CUpdateAboutDlg(this).exec(); });
  setWindowIcon(icon_);
  ShowPortOfName(*this);
}

void CUpdateMainDlg::accept() {
  TakeChosenPort(*this);

  int result = kNoAdapter;
  {
    CStartupNoticeDlg notice(UpdateNoticeTemplate());
    notice.SetText(StartupNoticeText());
    result = ConnectDevice(g_portName);
  }
  if (!isVisible() || LinkAbandoned()) {
    // Ended from outside while the link was busy: ask nothing more.
    if (result == kConnected) PortClose();
    return;
  }
  if (result != kConnected) {
    ShowPortWarning(this);
    return;  // the window stays for another choice
  }
  if (ShowMessage(this, ConfirmationText(), QMessageBox::Warning,
                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    PortClose();
    return;
  }
  {
    CUpdateProgressDlg progress(tickPeriod_, this);
    progress.exec();
  }
  TemplateDialog::accept();
  PortClose();
}

}  // namespace ta
