#include "update_app/update_icon.h"

#include <QPainter>
#include <QPolygonF>

#include "desktop/drawn_icon.h"

namespace ta {

QIcon UpdateAppIcon() {
  return DrawnIcon(QColor(0x2e, 0x7d, 0x32), [](QPainter& painter, int size) {
    // A downward arrow: firmware going into the box.
    const double s = size;
    const QPolygonF arrow({{0.40 * s, 0.15 * s},
                           {0.60 * s, 0.15 * s},
                           {0.60 * s, 0.50 * s},
                           {0.78 * s, 0.50 * s},
                           {0.50 * s, 0.85 * s},
                           {0.22 * s, 0.50 * s},
                           {0.40 * s, 0.50 * s}});
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(arrow);
  });
}

}  // namespace ta
