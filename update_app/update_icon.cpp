/*
 * Builds the icon by scaling one arrow outline to the size handed to the painting callback.
 */
#include "update_app/update_icon.h"

#include <QPainter>
#include <QPolygonF>

#include "desktop/qt/drawn_icon.h"
#include "update_app/update_icon_shape.h"

namespace ta {

QIcon UpdateAppIcon() {
  const QColor tile = QColor::fromRgb(kUpdateIconTileRgb);
  return DrawnIcon(tile, [](QPainter& painter, int size) {
    QPolygonF arrow;
    // At size 32 the tip (0.50, 0.85) lands at (16, 27.2).
    for (const auto& [x, y] : kUpdateIconArrow) arrow << QPointF(x * size, y * size);
    // An outline would widen the arrow beyond its points.
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(arrow);
  });
}

}  // namespace ta
