#include "config_app/app_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "desktop/qt/drawn_icon.h"

namespace ta {

QIcon ConfigAppIcon() {
  return DrawnIcon(QColor(0x1f, 0x4e, 0x8c), [](QPainter& painter, int size) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size / 2);
    // Letters as outlines, so a vector copy of the icon needs no font to look the same.
    QPainterPath letters;
    letters.addText(0, 0, font, QStringLiteral("TA"));
    const QPointF centre = QRectF(0, 0, size, size).center();
    painter.setPen(Qt::NoPen);
    painter.drawPath(letters.translated(centre - letters.boundingRect().center()));
  });
}

}  // namespace ta
