// CUpdateProgressDlg: loads the firmware into the adapter. A 100 ms timer
// steps the transfer one chunk at a time while the bar shows the bytes sent;
// the outcome is told in a message box and the window then ends.
#pragma once

#include <QMessageBox>
#include <chrono>

#include "desktop/template_dialog.h"
#include "firmware/firmware_transfer.h"
#include "update_app/steady_ticker.h"

class QProgressBar;

namespace ta {

inline constexpr std::chrono::milliseconds kTransferTickPeriod{100};

class CUpdateProgressDlg : public TemplateDialog {
 public:
  explicit CUpdateProgressDlg(std::chrono::milliseconds tickPeriod = kTransferTickPeriod,
                              QWidget* parent = nullptr);

  // Enter and Esc (and a close request) do not end the window while the
  // transfer runs: that would leave the adapter with part of an image.
  void accept() override;
  void reject() override;
  void done(int result) override;

  // Control 1002: the bytes sent so far against the whole frame.
  QProgressBar* ProgressBar() const;

 protected:
  void InitDialog() override;

 private:
  void OnTimer();
  void ShowOutcome(const QString& text, QMessageBox::Icon icon);

  FirmwareTransfer transfer_;
  SteadyTicker ticker_;
  bool showingOutcome_ = false;
};

}  // namespace ta
