#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>

#include "cli/interrupt_policy.h"

namespace ta::cli {

namespace {

// Windows runs a console control handler on a thread of its own.
std::atomic<int> g_interrupts{0};

BOOL WINAPI CountInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // closing, logoff
  g_interrupts.fetch_add(1);
  return TRUE;
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
  g_interrupts = 0;
  ::SetConsoleCtrlHandler(CountInterrupt, TRUE);
}

InterruptCatcher::~InterruptCatcher() {
  ::SetConsoleCtrlHandler(CountInterrupt, FALSE);
}

int InterruptCatcher::Take() {
  // The count only grows, so a press between the read and the handler is not lost.
  const int count = g_interrupts.load();
  const int presses = count - seen_;
  seen_ = count;
  return presses;
}

}  // namespace ta::cli
