// CUpdateProgressDlg: loads the firmware into the adapter. A 100 ms timer
// steps the transfer one chunk at a time while the bar shows the bytes sent;
// the outcome is told in a message box and the window then ends.
#pragma once

#include <chrono>
#include <string>

#include "desktop/host/dialog_logic.h"
#include "firmware/firmware_transfer.h"
#include "update_app/steady_ticker.h"

namespace ta {

inline constexpr std::chrono::milliseconds kTransferTickPeriod{100};

class CUpdateProgressDlg : public DialogLogic {
 public:
  explicit CUpdateProgressDlg(DialogHost& host,
                              std::chrono::milliseconds tickPeriod = kTransferTickPeriod);

  void OnInitDialog() override;
  // Enter and Esc (and a close request) do not end the window while the
  // transfer runs: that would leave the adapter with part of an image.
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnTimer();
  void ShowOutcome(const std::string& text, MessageIcon icon);
  void End(int result);

  FirmwareTransfer transfer_;
  SteadyTicker ticker_;
  bool showingOutcome_ = false;
};

}  // namespace ta
