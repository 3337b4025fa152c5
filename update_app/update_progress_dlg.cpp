#include "update_app/update_progress_dlg.h"

#include "serial/channel.h"
#include "update_app/update_templates.h"

namespace ta {

CUpdateProgressDlg::CUpdateProgressDlg(DialogHost& host, std::chrono::milliseconds tickPeriod)
    : DialogLogic(host, UpdateProgressTemplate()),
      ticker_(host, tickPeriod, [this] { OnTimer(); }) {}

void CUpdateProgressDlg::OnInitDialog() {
  Window()->SetProgressPosition(kIdProgressBar, 0);
  ticker_.Start();
}

void CUpdateProgressDlg::OnTimer() {
  DialogWindow* window = Window();
  if (!window || !window->IsShown()) {
    // The window was ended without us (from outside): no more steps.
    ticker_.Stop();
    return;
  }
  switch (transfer_.Tick()) {
    case FirmwareTransfer::Step::kNothing:
      break;
    case FirmwareTransfer::Step::kStarted:
      window->SetProgressRange(kIdProgressBar, 0, static_cast<int>(transfer_.Total()));
      window->SetProgressPosition(kIdProgressBar, 0);
      break;
    case FirmwareTransfer::Step::kChunkSent:
      window->SetProgressPosition(kIdProgressBar, static_cast<int>(transfer_.Progress()));
      break;
    case FirmwareTransfer::Step::kNotUpdatable:
      ShowOutcome(Translate("CUpdateProgressDlg", "このTAは、バージョンアップができません"),
                  MessageIcon::kNone);
      break;
    case FirmwareTransfer::Step::kAccepted:
      ShowOutcome(Translate("CUpdateProgressDlg",
                            "正常に終了しました\nKORVIAX-7の電源を入れ直してください"),
                  MessageIcon::kInformation);
      break;
    case FirmwareTransfer::Step::kRejected:
      ShowOutcome(Translate("CUpdateProgressDlg",
                            "バージョンアップに失敗しました\nKORVIAX-7の電源を入れ直してください"),
                  MessageIcon::kNone);
      break;
    case FirmwareTransfer::Step::kEnd:
      // Ticks keep coming while the outcome is shown; the window ends once it is read.
      if (!showingOutcome_) End(kIdOk);
      break;
  }
}

void CUpdateProgressDlg::ShowOutcome(const std::string& text, MessageIcon icon) {
  // Ended from outside while the step waited on the adapter: the link was
  // abandoned, and the window may not have been told yet.
  if (!Window()->IsShown() || LinkAbandoned()) return;
  showingOutcome_ = true;
  Host().ShowMessage(Window(), text, icon);
  showingOutcome_ = false;
}

void CUpdateProgressDlg::OnOK() {
  if (transfer_.state() == FirmwareTransfer::State::kFinished) End(kIdOk);
}

void CUpdateProgressDlg::OnCancel() {
  if (transfer_.state() == FirmwareTransfer::State::kFinished) End(kIdCancel);
}

void CUpdateProgressDlg::End(int result) {
  ticker_.Stop();
  Window()->EndDialog(result);
}

}  // namespace ta
