// Saving what windows show, for the programs' screenshot tools.
#pragma once

#include <QDir>
#include <QString>

class QWidget;

namespace ta {

// The folder a screenshot tool saves its PNGs into, named by its one argument.
class ScreenshotFolder {
 public:
  // `prefix` goes before each window's name in its file name.
  explicit ScreenshotFolder(QString prefix = QString()) : prefix_(std::move(prefix)) {}

  // Takes the folder from the command line and makes it if need be. 0 when it
  // is ready; otherwise the tool's exit code: 2 for a wrong command line (the
  // usage is printed), 1 when the folder cannot be made.
  int Open(int argc, char** argv);

  // Shows the window, lets it paint, saves it as <prefix><name>.png, hides it
  // again and says on standard output what was saved.
  bool Save(QWidget& window, const QString& name) const;

 private:
  QString prefix_;
  QDir folder_;
};

}  // namespace ta
