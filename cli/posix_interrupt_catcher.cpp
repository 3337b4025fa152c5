#include <signal.h>

#include <csignal>

#include "cli/interrupt_policy.h"

namespace ta::cli {

namespace {

// The one thing a signal handler may safely touch.
volatile std::sig_atomic_t g_interrupts = 0;

void CountInterrupt(int) {
  g_interrupts = g_interrupts + 1;
}

struct sigaction g_previous {};

}  // namespace

InterruptCatcher::InterruptCatcher() {
  g_interrupts = 0;
  struct sigaction action {};
  action.sa_handler = CountInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &g_previous);
}

InterruptCatcher::~InterruptCatcher() {
  ::sigaction(SIGINT, &g_previous, nullptr);
}

int InterruptCatcher::Take() {
  // The count only grows, so a press between the read and the handler is not lost.
  const int count = g_interrupts;
  const int presses = count - seen_;
  seen_ = count;
  return presses;
}

}  // namespace ta::cli
