// The windows stay painted and the timers run while the serial layer waits
// for the adapter; keys and clicks stay queued until the wait is over.
#pragma once

namespace ta {

// Installed by the host for as long as it lives.
void InstallLinkIdleHook();
void RemoveLinkIdleHook();

}  // namespace ta
