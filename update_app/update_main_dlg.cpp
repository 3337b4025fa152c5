#include "update_app/update_main_dlg.h"

#include <QAction>

#include "desktop/message_box.h"
#include "desktop/port_message.h"
#include "desktop/port_name.h"
#include "desktop/startup_notice.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "update_app/firmware_image.h"
#include "update_app/port_globals.h"
#include "update_app/update_about_dlg.h"
#include "update_app/update_icon.h"
#include "update_app/update_templates.h"

namespace ta {

namespace {

// Text resource 101.
constexpr char kAboutMenuText[] = "ﾊﾞｰｼﾞｮﾝ情報 (&A)...";

}  // namespace

CUpdateMainDlg::CUpdateMainDlg(std::chrono::milliseconds tickPeriod, QWidget* parent)
    : TemplateDialog(UpdateMainTemplate(), parent),
      tickPeriod_(tickPeriod),
      icon_(UpdateAppIcon()) {}

QString CUpdateMainDlg::ConfirmationText() {
  QString text = QStringLiteral("本当に実行してよろしいですか？");
  if (kFirmwareIsTestImage) {
    // Built without a real image: the one on board is only for the simulator.
    text += QStringLiteral(
        "\n（このプログラムのファームウェアはテスト用です。実機には書き込まないでください。）");
  }
  return text;
}

void CUpdateMainDlg::InitDialog() {
  AddAboutMenuEntry();
  setWindowIcon(icon_);
  SetChecked(kIdPortFirst + PortChoiceForDigit(PortDigit(g_portName)), true);
}

void CUpdateMainDlg::AddAboutMenuEntry() {
  // Linux windows have no system menu of their own: the entry goes into the
  // window's context menu, behind a separator, as it would at the system menu's end.
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  auto* about = new QAction(QString::fromUtf8(kAboutMenuText), this);
  connect(about, &QAction::triggered, this, [this] { OnSysCommand(kIdmAboutBox); });
  addAction(separator);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CUpdateMainDlg::OnSysCommand(int command) {
  if ((command & 0xFFF0) == kIdmAboutBox) CUpdateAboutDlg(this).exec();
}

char CUpdateMainDlg::ChosenPortDigit() const {
  char digit = 0;
  for (int choice = 0; choice < kPortChoices; ++choice) {
    if (IsChecked(kIdPortFirst + choice)) digit = DigitForPortChoice(choice);
  }
  return digit;
}

void CUpdateMainDlg::accept() {
  if (const char digit = ChosenPortDigit()) g_portName = WithPortDigit(g_portName, digit);

  int result = kNoAdapter;
  {
    CStartupNoticeDlg notice(UpdateNoticeTemplate());
    notice.SetText(QStringLiteral("プログラムを起動中です..."));
    result = ConnectDevice(g_portName);
  }
  if (!isVisible()) {
    // Ended from outside while the link was busy: ask nothing more.
    if (result == kConnected) PortClose();
    return;
  }
  if (result != kConnected) {
    ShowMessage(this, PortOpenFailureMessage(PortDigit(g_portName), PortLastError().code),
                QMessageBox::Warning);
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
