// Saving what a window shows, for the programs' screenshot tools.
#pragma once

#include <QString>

class QWidget;

namespace ta {

// Shows the window, lets it paint, saves it as a PNG at `path`, hides it again
// and says on standard output what was saved.
bool SaveWindowScreenshot(QWidget& window, const QString& path);

}  // namespace ta
