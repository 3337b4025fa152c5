// CConfigApp: taconfig's run inside the program shell: the connection loop
// with the notice window, the port message and the port choice; then the
// main window.
#pragma once

#include "desktop/help_launcher.h"
#include "desktop/shell/program_shell.h"

namespace ta {

class CConfigApp : public ProgramShell {
 public:
  CConfigApp(ProgramHost& host, HelpLauncher help);

  // Help guide in the language shown, "taconfigﾍﾙﾌﾟ.html" or in English
  // "taconfig-help.html": beside the program, else in the installed data folder.
  static QString HelpFilePath();

 protected:
  // The connection loop; returns once the main window has ended or the user gave up.
  void RunWindows() override;

 private:
  HelpLauncher help_;
};

}  // namespace ta
