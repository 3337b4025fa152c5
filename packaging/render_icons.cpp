// ta-render-icons DIR: renders the windows' drawn icons of taconfig and
// taupdate into DIR/hicolor/<size>x<size>/apps/<program>.png at the sizes
// desktops look for, and as DIR/hicolor/scalable/apps/<program>.svg when
// built with SVG output, so the menu shows the same icons as the windows.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <utility>

#ifdef TA_HAVE_SVG
#include <QSvgGenerator>
#endif

#include "config_app/app_icon.h"
#include "desktop/qt/ui_font.h"
#include "update_app/update_icon.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool RenderIcon(const QIcon& icon, const QString& program, const QDir& hicolor) {
  for (const int size : kSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!hicolor.mkpath(folder)) return false;
    const QString file = hicolor.filePath(folder + '/' + program + ".png");
    if (!icon.pixmap(QSize(size, size)).save(file, "PNG")) return false;
  }
#ifdef TA_HAVE_SVG
  if (!hicolor.mkpath(QStringLiteral("scalable/apps"))) return false;
  QSvgGenerator svg;
  svg.setFileName(hicolor.filePath("scalable/apps/" + program + ".svg"));
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle(program);
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  icon.paint(&painter, QRect(0, 0, 256, 256));
  painter.end();
#endif
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // No display at build time; the drawing needs none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt wants a runtime folder of the user's own; a build may have none.
  const QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: ta-render-icons DIR" << Qt::endl;
    return 2;
  }
  // The programs draw their icons' text in their UI font.
  QGuiApplication::setFont(ta::UiFont());
  const QDir hicolor(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor"));
  const std::pair<QIcon, QString> icons[] = {{ta::ConfigAppIcon(), QStringLiteral("taconfig")},
                                             {ta::UpdateAppIcon(), QStringLiteral("taupdate")}};
  for (const auto& [icon, program] : icons) {
    if (!RenderIcon(icon, program, hicolor)) {
      QTextStream(stderr) << "ta-render-icons: cannot write the icons of " << program << Qt::endl;
      return 1;
    }
  }
  return 0;
}
