// The frame of a windows program's whole run, as the application object of
// the dialog framework gives it: one copy per user; the stored port read into
// g_portName; the program's own windows; the port name written back on both
// ways out, unless the program was ended from outside.
#pragma once

#include <memory>

#include "desktop/host/program_host.h"

namespace ta {

class ProgramShell {
 public:
  explicit ProgramShell(ProgramHost& host);
  virtual ~ProgramShell() = default;
  ProgramShell(const ProgramShell&) = delete;
  ProgramShell& operator=(const ProgramShell&) = delete;

  // Runs the program to its end; the exit code. A second copy ends at once,
  // showing nothing and storing nothing.
  int Run();

  // The program is asked to close from outside (a signal): every window ends
  // without its questions, the link is abandoned and nothing more is stored.
  void EndFromOutside();

  ProgramHost& Host() const { return host_; }

 protected:
  // The program's windows, from the first to the end of the main window.
  virtual void RunWindows() = 0;
  bool EndedFromOutside() const;

 private:
  ProgramHost& host_;
  bool endedFromOutside_ = false;
  // Once ended from outside, closes whatever window a running step still opens.
  std::unique_ptr<RepeatingTimer> closer_;
};

// Runs `program`; a request from the platform to end it (on Linux SIGTERM,
// SIGINT or SIGHUP; on Windows the session's end or a close message) ends it
// from outside. The exit code.
int RunEndingOnRequest(ProgramShell& program);

}  // namespace ta
