#include "desktop/shell/program_shell.h"

#include "desktop/port_name.h"
#include "desktop/program_identity.h"
#include "desktop/settings_store.h"
#include "desktop/shell/port_globals.h"
#include "desktop/single_instance.h"
#include "desktop/termination_watcher.h"
#include "serial/channel.h"

namespace ta {

ProgramShell::ProgramShell() {
  ResumeLink();  // a new program's link; before any signal can be watched for
  closer_.callOnTimeout([] { CloseOpenDialogs(); });
}

int ProgramShell::Run() {
  endedFromOutside_ = false;
  const SingleInstanceLock instance(ProgramBaseName());
  if (!instance.Acquired()) return 0;  // another copy runs: end silently

  SettingsStore settings;
  g_portName = PortNameFromSetting(settings.Port());
  RunWindows();
  closer_.stop();
  if (!EndedFromOutside()) settings.SetPort(g_portName);
  return 0;
}

bool ProgramShell::EndedFromOutside() const {
  // A signal abandons the link in its handler, before the event loop tells us.
  return endedFromOutside_ || LinkAbandoned();
}

void ProgramShell::EndFromOutside() {
  endedFromOutside_ = true;
  AbandonLink();  // whatever the link waits for now or later ends at once
  CloseOpenDialogs();
  // A step that was waiting on the adapter goes on when the wait ends and may
  // still open a message box: close that too.
  closer_.start(50);
}

int RunEndingOnSignal(ProgramShell& program) {
  TerminationWatcher termination;
  QObject::connect(&termination, &TerminationWatcher::Requested,
                   [&program] { program.EndFromOutside(); });
  return program.Run();
}

}  // namespace ta
