/*
 * Paints one icon at 16, 32 and 48 pixels: a rounded tile with the caller's symbol over it in
 * white.
 */
#include "desktop/drawn_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ta {

QIcon DrawnIcon(const QColor& tile, const std::function<void(QPainter&, int size)>& drawSymbol) {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    drawSymbol(painter, size);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace ta
