#include "desktop/window_screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

#include "desktop/program_identity.h"

namespace ta {

int ScreenshotFolderFromArguments(int argc, char** argv, QDir& folder) {
  if (argc != 2) {
    QTextStream(stderr) << "usage: " << ProgramBaseName() << " DIR" << Qt::endl;
    return 2;
  }
  folder.setPath(QString::fromLocal8Bit(argv[1]));
  return QDir().mkpath(folder.path()) ? 0 : 1;
}

bool SaveWindowScreenshot(QWidget& window, const QString& path) {
  window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  const bool saved = window.grab().save(path);
  QTextStream(stdout) << (saved ? "saved " : "could not save ") << path << Qt::endl;
  window.hide();
  return saved;
}

}  // namespace ta
