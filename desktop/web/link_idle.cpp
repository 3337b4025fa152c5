/*
 * Guards the idle callback with a flag held by shared_ptr, so copies of the hook share it and
 * nested calls return.
 */
#include "desktop/web/link_idle.h"

#include <memory>

#include "serial/channel.h"

namespace ta {

void InstallLinkIdleHook(std::function<void()> idle) {
  auto running = std::make_shared<bool>(false);
  SetIdleHook([running, idle = std::move(idle)] {
    if (*running) return;
    *running = true;
    idle();
    *running = false;
  });
}

void RemoveLinkIdleHook() {
  SetIdleHook({});
}

}  // namespace ta
