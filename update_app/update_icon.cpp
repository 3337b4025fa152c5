#include "update_app/update_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace ta {

QIcon UpdateAppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x7d, 0x32));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    // A downward arrow: firmware going into the box.
    const double s = size;
    const QPolygonF arrow({{0.40 * s, 0.15 * s},
                           {0.60 * s, 0.15 * s},
                           {0.60 * s, 0.50 * s},
                           {0.78 * s, 0.50 * s},
                           {0.50 * s, 0.85 * s},
                           {0.22 * s, 0.50 * s},
                           {0.40 * s, 0.50 * s}});
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace ta
