#include "desktop/win32/link_idle.h"

#include <windows.h>

#include <memory>

#include "serial/channel.h"

namespace ta {

namespace {

// Enough for a burst of paints and ticks; what is left waits for the next call.
constexpr int kMessagesPerCall = 100;

}  // namespace

void InstallLinkIdleHook() {
  auto running = std::make_shared<bool>(false);
  SetIdleHook([running] {
    if (*running) return;
    *running = true;
    MSG message;
    for (int handled = 0;
         handled < kMessagesPerCall &&
         ::PeekMessageW(&message, nullptr, 0, 0,
                        PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT);
         ++handled) {
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));  // for the loop it belongs to
        break;
      }
      ::DispatchMessageW(&message);
    }
    *running = false;
  });
}

void RemoveLinkIdleHook() {
  SetIdleHook({});
}

}  // namespace ta
