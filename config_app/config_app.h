// CConfigApp: taconfig's run inside the program shell: the connection loop
// with the notice window, the port message and the port choice; then the
// main window.
#pragma once

#include "desktop/shell/program_shell.h"

namespace ta {

class CConfigApp : public ProgramShell {
 public:
  explicit CConfigApp(ProgramHost& host);

 protected:
  // The connection loop; returns once the main window has ended or the user gave up.
  void RunWindows() override;
};

}  // namespace ta
