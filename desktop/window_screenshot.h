// Saving what a window shows, for the programs' screenshot tools.
#pragma once

#include <QString>

class QDir;
class QWidget;

namespace ta {

// The folder that a screenshot tool's one argument names, made if need be.
// 0 when `folder` is set; otherwise the tool's exit code: 2 for a wrong
// command line (the usage is printed), 1 when the folder cannot be made.
int ScreenshotFolderFromArguments(int argc, char** argv, QDir& folder);

// Shows the window, lets it paint, saves it as a PNG at `path`, hides it again
// and says on standard output what was saved.
bool SaveWindowScreenshot(QWidget& window, const QString& path);

}  // namespace ta
