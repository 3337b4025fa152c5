// taconfig's window icon, drawn rather than loaded so it needs no image plugin.
#pragma once

#include <QIcon>

namespace ta {

QIcon ConfigAppIcon();

}  // namespace ta
