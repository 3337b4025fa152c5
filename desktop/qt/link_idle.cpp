/*
 * Lets Qt handle pending events each time the serial link's idle hook runs.
 */
#include "desktop/qt/link_idle.h"

#include <QCoreApplication>
#include <memory>

#include "serial/channel.h"

namespace ta {

void InstallLinkIdleHook() {
  auto running = std::make_shared<bool>(false);
  SetIdleHook([running] {
    // A handler run by processEvents may itself reach the hook; the flag stops nesting.
    if (*running || !QCoreApplication::instance()) return;
    *running = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    *running = false;
  });
}

void RemoveLinkIdleHook() {
  SetIdleHook({});
}

}  // namespace ta
