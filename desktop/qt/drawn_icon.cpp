#include "desktop/qt/drawn_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>

namespace ta {

namespace {

// Paints the tile and symbol afresh at whatever size is asked, so the same
// icon gives sharp pixmaps from 16 pixels up and vector output on an SVG painter.
class DrawnIconEngine : public QIconEngine {
 public:
  using Symbol = std::function<void(QPainter&, int size)>;

  DrawnIconEngine(QColor tile, Symbol drawSymbol)
      : tile_(tile), drawSymbol_(std::move(drawSymbol)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int size = std::min(rect.width(), rect.height());
    painter->save();
    painter->translate(rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tile_);
    painter->drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::white);
    drawSymbol_(*painter, size);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  // The sizes a window offers the desktop.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {32, 32}, {48, 48}};
  }

  QIconEngine* clone() const override { return new DrawnIconEngine(tile_, drawSymbol_); }

 private:
  QColor tile_;
  Symbol drawSymbol_;
};

}  // namespace

QIcon DrawnIcon(const QColor& tile, const std::function<void(QPainter&, int size)>& drawSymbol) {
  return QIcon(new DrawnIconEngine(tile, drawSymbol));
}

}  // namespace ta
