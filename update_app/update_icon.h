// taupdate's window icon (icon 128), drawn rather than loaded so it needs no image plugin.
#pragma once

#include <QIcon>

namespace ta {

QIcon UpdateAppIcon();

}  // namespace ta
