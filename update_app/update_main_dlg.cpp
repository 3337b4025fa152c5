/*
 * Takes the user from a port choice to a finished transfer. OnOK connects, asks for confirmation
 * and runs the progress window in that order, sharing g_portName and the open serial port with the
 * code it calls. Once the connection succeeds, each way out of OnOK closes the port.
 */
#include "update_app/update_main_dlg.h"

#include "desktop/shell/about_entry.h"
#include "desktop/shell/port_choice.h"
#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_warning.h"
#include "desktop/shell/startup_notice_template.h"
#include "firmware/firmware_image.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "update_app/update_about_dlg.h"
#include "update_app/update_templates.h"

namespace ta {

CUpdateMainDlg::CUpdateMainDlg(DialogHost& host, std::chrono::milliseconds tickPeriod)
    : DialogLogic(host, UpdateMainTemplate()), tickPeriod_(tickPeriod) {}

std::string CUpdateMainDlg::ConfirmationText(const DialogHost& host) {
  std::string text = host.Translate("CUpdateMainDlg", "本当に実行してよろしいですか？");
  if (kFirmwareIsTestImage) {
    // Built without a real image: the one on board is only for the simulator.
    text += host.Translate(
        "CUpdateMainDlg",
        "\n（このプログラムのファームウェアはテスト用です。実機には書き込まないでください。）");
  }
  return text;
}

void CUpdateMainDlg::OnInitDialog() {
  // Text resource 101.
  AddAboutEntry(*Window(), Translate("CUpdateMainDlg", "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."));
  Window()->ShowProgramIcon();
  ShowPortOfName(*Window());
}

void CUpdateMainDlg::OnSysCommand(int command) {
  if (IsAboutCommand(command)) CUpdateAboutDlg(Host()).DoModal(Window());
}

void CUpdateMainDlg::OnOK() {
  DialogWindow& window = *Window();
  TakeChosenPort(window);

  int result = kNoAdapter;
  {
    // The inner block ends the notice's lifetime before a warning or question can appear over the
    // main window.
    const auto notice = Host().ShowNotice(UpdateNoticeTemplate(), kNoticeTextId);
    notice->SetText(StartupNoticeText(Host()));
    result = ConnectDevice(g_portName);
  }
  if (!window.IsShown() || LinkAbandoned()) {
    // Ended from outside while the link was busy: ask nothing more.
    if (result == kConnected) PortClose();
    return;
  }
  if (result != kConnected) {
    ShowPortWarning(Host(), &window);
    return;  // the window stays for another choice
  }
  if (Host().ShowMessage(&window, ConfirmationText(Host()), MessageIcon::kWarning,
                         MessageButtons::kOkCancel) != MessageAnswer::kOk) {
    // Declining keeps this window up with the port closed, so the next OK connects afresh.
    PortClose();
    return;
  }
  {
    CUpdateProgressDlg progress(Host(), tickPeriod_);
    progress.DoModal(&window);
  }
  // The result of the progress window is not looked at: after a rejected image this window ends
  // with kIdOk too, and another attempt needs a new run.
  window.EndDialog(kIdOk);
  PortClose();
}

}  // namespace ta
