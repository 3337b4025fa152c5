// CConfigApp: taconfig's whole run. One copy per user; the remembered port;
// the connection loop with the notice window, the port message and the port
// choice; the main window; the port name written back on both ways out.
#pragma once

#include <QTimer>

#include "desktop/help_launcher.h"

namespace ta {

class CConfigApp {
 public:
  explicit CConfigApp(HelpLauncher help);

  // Runs the program to its end; the exit code.
  int Run();

  // The program is asked to close from outside (a signal): every window ends
  // without its questions and nothing more is stored.
  void EndFromOutside();

  // Help guide "taconfigﾍﾙﾌﾟ.html": beside the program, else in the installed data folder.
  static QString HelpFilePath();

 private:
  // The connection loop; returns once the main window has ended or the user gave up.
  void ConnectAndRun();

  HelpLauncher help_;
  bool endedFromOutside_ = false;
  // Once ended from outside, closes whatever window a running step still opens.
  QTimer closer_;
};

}  // namespace ta
