#include "config_app/app_icon.h"

#include <QPainter>

#include "desktop/drawn_icon.h"

namespace ta {

QIcon ConfigAppIcon() {
  return DrawnIcon(QColor(0x1f, 0x4e, 0x8c), [](QPainter& painter, int size) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size / 2);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("TA"));
  });
}

}  // namespace ta
