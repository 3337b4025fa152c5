#include "desktop/shell/program_shell.h"

#include <chrono>

#include "desktop/shell/port_globals.h"
#include "desktop/shell/port_name.h"
#include "serial/channel.h"

namespace ta {

namespace {

constexpr std::chrono::milliseconds kCloserPeriod{50};

}  // namespace

ProgramShell::ProgramShell(ProgramHost& host) : host_(host) {
  ResumeLink();  // a new program's link; before any signal can be watched for
  closer_ = host_.MakeTimer([this] { host_.CloseOpenDialogs(); });
}

int ProgramShell::Run() {
  endedFromOutside_ = false;
  if (!host_.ClaimSingleInstance()) return 0;  // another copy runs: end silently

  g_portName = PortNameFromSetting(host_.StoredPort());
  RunWindows();
  closer_->Stop();
  if (!EndedFromOutside()) host_.StorePort(g_portName);
  return 0;
}

bool ProgramShell::EndedFromOutside() const {
  // A signal abandons the link in its handler, before the event loop tells us.
  return endedFromOutside_ || LinkAbandoned();
}

void ProgramShell::EndFromOutside() {
  endedFromOutside_ = true;
  AbandonLink();  // whatever the link waits for now or later ends at once
  host_.CloseOpenDialogs();
  // A step that was waiting on the adapter goes on when the wait ends and may
  // still open a message box: close that too.
  closer_->Start(kCloserPeriod);
}

int RunEndingOnRequest(ProgramShell& program) {
  program.Host().WatchTermination([&program] { program.EndFromOutside(); });
  const int exitCode = program.Run();
  program.Host().WatchTermination({});
  return exitCode;
}

}  // namespace ta
