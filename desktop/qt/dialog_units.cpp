#include "desktop/qt/dialog_units.h"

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
  // The layouts count a digit or a Latin letter as one average character (a
  // field for 32 digits is 130 units wide). Take the wider of the two
  // averages, up to whole pixels, so that every field holds what it was laid
  // out for; not the font's own average, which a CJK font gives for its
  // full-width glyphs.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr char kDigits[] = "0123456789";
  const QFontMetricsF metrics(font);
  const double letter = metrics.horizontalAdvance(QString::fromLatin1(kLetters)) / 52;
  const double digit = metrics.horizontalAdvance(QString::fromLatin1(kDigits)) / 10;
  const int width = std::max(static_cast<int>(std::ceil(std::max(letter, digit) - 0.01)), 1);
  // The character height of a Japanese face is its full-width square, twice
  // the half-width character, which keeps the layouts' proportions; a face
  // whose lines are taller still gets room for them.
  const int height = std::max(2 * width, QFontMetrics(font).height());
  return QSize(width, height);
}

QRect DialogUnitsToPixels(const DialogRect& rect, QSize baseUnits) {
  const int bx = baseUnits.width();
  const int by = baseUnits.height();
  return QRect(Scale(rect.x, bx, 4), Scale(rect.y, by, 8), Scale(rect.width, bx, 4),
               Scale(rect.height, by, 8));
}

}  // namespace ta
