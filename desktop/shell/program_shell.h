// The frame of a windows program's whole run, as the application object of
// the dialog framework gives it: one copy per user; the stored port read into
// g_portName; the program's own windows; the port name written back on both
// ways out, unless the program was ended from outside.
#pragma once

#include <QTimer>

namespace ta {

class ProgramShell {
 public:
  ProgramShell();
  virtual ~ProgramShell() = default;
  ProgramShell(const ProgramShell&) = delete;
  ProgramShell& operator=(const ProgramShell&) = delete;

  // Runs the program to its end; the exit code. A second copy ends at once,
  // showing nothing and storing nothing.
  int Run();

  // The program is asked to close from outside (a signal): every window ends
  // without its questions, the link is abandoned and nothing more is stored.
  void EndFromOutside();

 protected:
  // The program's windows, from the first to the end of the main window.
  virtual void RunWindows() = 0;
  bool EndedFromOutside() const;

 private:
  bool endedFromOutside_ = false;
  // Once ended from outside, closes whatever window a running step still opens.
  QTimer closer_;
};

// Runs `program` with SIGTERM, SIGINT and SIGHUP ending it from outside; the exit code.
int RunEndingOnSignal(ProgramShell& program);

}  // namespace ta
