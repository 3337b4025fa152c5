// CUpdateApp: taupdate's run inside the program shell: the main window, the
// port choice, and from there the transfer.
#pragma once

#include <chrono>

#include "desktop/shell/program_shell.h"
#include "update_app/update_progress_dlg.h"

namespace ta {

class CUpdateApp : public ProgramShell {
 public:
  explicit CUpdateApp(ProgramHost& host,
                      std::chrono::milliseconds tickPeriod = kTransferTickPeriod);

 protected:
  void RunWindows() override;

 private:
  std::chrono::milliseconds tickPeriod_;
};

}  // namespace ta
