/*
 * Serves a command-line tool: Open must succeed first, since it sets the folder that Save builds
 * its file paths from.
 */
#include "desktop/qt/window_screenshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

#include "desktop/qt/program_identity.h"

namespace ta {

int ScreenshotFolder::Open(int argc, char** argv) {
  if (argc != 2) {
    QTextStream(stderr) << "usage: " << ProgramBaseName() << " DIR" << Qt::endl;
    return 2;
  }
  folder_.setPath(QString::fromLocal8Bit(argv[1]));
  // mkpath() also succeeds when the folder is already there, so a tool can be run again on it.
  return QDir().mkpath(folder_.path()) ? 0 : 1;
}

bool ScreenshotFolder::Save(QWidget& window, const QString& name) const {
  const QString path = folder_.filePath(prefix_ + name + QStringLiteral(".png"));
  window.show();
  // Handling events can post new ones, such as layout and paint requests after the show, so
  // several rounds run before the grab.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  const bool saved = window.grab().save(path);
  QTextStream(stdout) << (saved ? "saved " : "could not save ") << path << Qt::endl;
  window.hide();
  return saved;
}

}  // namespace ta
