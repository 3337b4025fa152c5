#include "update_app/update_progress_dlg.h"

#include <QCoreApplication>
#include <QProgressBar>

#include "desktop/message_box.h"
#include "serial/channel.h"
#include "update_app/update_templates.h"

namespace ta {

CUpdateProgressDlg::CUpdateProgressDlg(std::chrono::milliseconds tickPeriod, QWidget* parent)
    : TemplateDialog(UpdateProgressTemplate(), parent),
      ticker_(tickPeriod, [this] { OnTimer(); }) {}

QProgressBar* CUpdateProgressDlg::ProgressBar() const {
  return ControlAs<QProgressBar>(kIdProgressBar);
}

void CUpdateProgressDlg::InitDialog() {
  ProgressBar()->setValue(0);
  ticker_.Start();
}

void CUpdateProgressDlg::OnTimer() {
  switch (transfer_.Tick()) {
    case FirmwareTransfer::Step::kNothing:
      break;
    case FirmwareTransfer::Step::kStarted:
      ProgressBar()->setRange(0, static_cast<int>(transfer_.Total()));
      ProgressBar()->setValue(0);
      break;
    case FirmwareTransfer::Step::kChunkSent:
      ProgressBar()->setValue(static_cast<int>(transfer_.Progress()));
      break;
    case FirmwareTransfer::Step::kNotUpdatable:
      ShowOutcome(QCoreApplication::translate("CUpdateProgressDlg",
                                              "このTAは、バージョンアップができません"),
                  QMessageBox::NoIcon);
      break;
    case FirmwareTransfer::Step::kAccepted:
      ShowOutcome(
          QCoreApplication::translate("CUpdateProgressDlg",
                                      "正常に終了しました\nKORVIAX-7の電源を入れ直してください"),
          QMessageBox::Information);
      break;
    case FirmwareTransfer::Step::kRejected:
      ShowOutcome(QCoreApplication::translate(
                      "CUpdateProgressDlg",
                      "バージョンアップに失敗しました\nKORVIAX-7の電源を入れ直してください"),
                  QMessageBox::NoIcon);
      break;
    case FirmwareTransfer::Step::kEnd:
      // Ticks keep coming while the outcome is shown; the window ends once it is read.
      if (!showingOutcome_) done(QDialog::Accepted);
      break;
  }
}

void CUpdateProgressDlg::ShowOutcome(const QString& text, QMessageBox::Icon icon) {
  // Ended from outside while the step waited on the adapter: the link was
  // abandoned, and the window may not have been told yet.
  if (!isVisible() || LinkAbandoned()) return;
  showingOutcome_ = true;
  ShowMessage(this, text, icon);
  showingOutcome_ = false;
}

void CUpdateProgressDlg::accept() {
  if (transfer_.state() == FirmwareTransfer::State::kFinished) TemplateDialog::accept();
}

void CUpdateProgressDlg::reject() {
  if (transfer_.state() == FirmwareTransfer::State::kFinished) TemplateDialog::reject();
}

void CUpdateProgressDlg::done(int result) {
  ticker_.Stop();
  TemplateDialog::done(result);
}

}  // namespace ta
