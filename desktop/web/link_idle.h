// Keeps a page's windows alive while the serial link waits for the adapter:
// the host's due work runs (its timers, a page going away abandoning the
// link), while the user's clicks and keys stay queued in the page until the
// wait is over, so that no button can start a second operation inside the first.
#pragma once

#include <functional>

namespace ta {

// Installed by the host for as long as it lives; `idle` never runs inside itself.
void InstallLinkIdleHook(std::function<void()> idle);
void RemoveLinkIdleHook();

}  // namespace ta
