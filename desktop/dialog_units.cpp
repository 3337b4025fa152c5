#include "desktop/dialog_units.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace ta {

namespace {

// Rounded value * numerator / denominator, as the classic dialog mapping does it.
int Scale(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

QSize DialogBaseUnits(const QFont& font) {
  // The average over the Latin letters, not the font's own average, which a
  // CJK font reports for its full-width glyphs.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const QFontMetrics metrics(font);
  const int width = (metrics.horizontalAdvance(QString::fromLatin1(kLetters)) / 26 + 1) / 2;
  return QSize(std::max(width, 1), std::max(metrics.height(), 1));
}

QRect DialogUnitsToPixels(const DialogRect& rect, QSize baseUnits) {
  const int bx = baseUnits.width();
  const int by = baseUnits.height();
  return QRect(Scale(rect.x, bx, 4), Scale(rect.y, by, 8), Scale(rect.width, bx, 4),
               Scale(rect.height, by, 8));
}

}  // namespace ta
