// Keeps the windows painted while the serial link waits for the adapter. Only
// paint, timer and other non-input events are handled meanwhile; the user's
// input stays queued until the operation has ended, so no button can start a
// second operation inside the first.
#pragma once

namespace ta {

// Installed by the host for as long as it lives.
void InstallLinkIdleHook();
void RemoveLinkIdleHook();

}  // namespace ta
