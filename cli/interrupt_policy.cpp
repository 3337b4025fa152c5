/*
 * Decides what a Ctrl-C press does: OnInterrupt compares it with the last warning, while
 * InterruptibleWrites throws a Failure from the idle hook.
 */
#include "cli/interrupt_policy.h"

#include "cli/failure.h"
#include "cli/translation.h"
#include "serial/channel.h"

namespace ta::cli {

InterruptPolicy::Action InterruptPolicy::OnInterrupt(Clock::time_point now) {
  // A press exactly 3 seconds after the warning still stops; a later one warns again and restarts
  // the window.
  if (lastWarning_ && now - *lastWarning_ <= kConfirmWindow) return Action::kStop;
  lastWarning_ = now;
  return Action::kWarn;
}

InterruptibleWrites::InterruptibleWrites() {
  SetIdleHook([this] {
    if (catcher_.Take() > 0)
      throw Failure(kExitInterrupted, _("interrupted; no setting was written"));
  });
}

InterruptibleWrites::~InterruptibleWrites() {
  // The hook holds `this`, so it must be removed before the object is gone.
  SetIdleHook({});
}

}  // namespace ta::cli
