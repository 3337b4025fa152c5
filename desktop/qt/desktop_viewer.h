// Hands a document to the desktop's viewer through xdg-open, and tells when
// the desktop could not show it: xdg-open missing, or ending with a failure
// (no viewer for the type, no desktop). A viewer that xdg-open keeps running
// in the foreground counts as shown, and is left running when this program ends.
#pragma once

#include <QUrl>
#include <functional>

namespace ta {

// Returns at once; `failed` runs later, on the event loop, if the desktop could not show `url`.
void OpenInDesktopViewer(const QUrl& url, std::function<void()> failed);

}  // namespace ta
