#include "desktop/window_screenshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

namespace ta {

bool SaveWindowScreenshot(QWidget& window, const QString& path) {
  window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  const bool saved = window.grab().save(path);
  QTextStream(stdout) << (saved ? "saved " : "could not save ") << path << Qt::endl;
  window.hide();
  return saved;
}

}  // namespace ta
