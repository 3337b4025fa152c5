// CUpdateApp: taupdate's whole run. One copy per user; the remembered port;
// the main window (the port choice, and from there the transfer); the port
// name written back on both ways out.
#pragma once

#include <QTimer>
#include <chrono>

#include "update_app/update_progress_dlg.h"

namespace ta {

class CUpdateApp {
 public:
  explicit CUpdateApp(std::chrono::milliseconds tickPeriod = kTransferTickPeriod);

  // Runs the program to its end; the exit code.
  int Run();

  // The program is asked to close from outside (a signal): every window ends
  // and nothing is stored.
  void EndFromOutside();

 private:
  std::chrono::milliseconds tickPeriod_;
  bool endedFromOutside_ = false;
  QTimer closer_;  // keeps closing windows that a running step opens after the request
};

}  // namespace ta
