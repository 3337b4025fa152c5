#include "desktop/host/text_fit.h"

#include <algorithm>

namespace ta {

namespace {

// The room kept between a widened text and what follows it.
constexpr int kGap = 2;

// Whether `other` lies on `own`'s line: their spans overlap by more than
// the pixel row either one ends on.
bool SharesLine(const PixelRect& own, const PixelRect& other) {
  return other.y < own.y + own.height - 1 && other.y + other.height - 1 > own.y;
}

}  // namespace

bool WidensToItsText(const ControlTemplate& control, std::string_view shownText) {
  switch (control.kind) {
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
      return true;
    case ControlKind::kStaticText:
      return !(control.style & (kAlignCenter | kAlignRight)) &&
             shownText.find('\n') == std::string_view::npos;
    default:
      return false;
  }
}

int RoomOnItsLine(const PixelRect& own, const std::vector<PixelRect>& others, int dialogWidth) {
  int right = dialogWidth - kGap;
  for (const PixelRect& other : others) {
    if (SharesLine(own, other) && other.x > own.x) right = std::min(right, other.x - kGap);
  }
  return std::max(own.width, right - own.x);
}

double FittingPointSize(double pointSize, const std::function<bool(double pointSize)>& fits) {
  while (!fits(pointSize) && pointSize > kSmallestFittingPointSize) {
    pointSize -= kFittingPointStep;
  }
  return pointSize;
}

}  // namespace ta
