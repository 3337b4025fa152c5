// The windows stay painted and the timers run while the serial layer waits
// for the adapter; keys and clicks stay queued until the wait is over.
#pragma once

namespace ta {

void InstallWin32LinkIdleHook();
void RemoveWin32LinkIdleHook();

}  // namespace ta
