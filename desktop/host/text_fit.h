// The rule every host fits a template's texts by, so that no text is cut
// short: a control whose text may run on (a left-aligned label of one line, a
// check box, a radio button) widens into the free room on its line; what
// still does not fit there, and the text of a control that keeps its width,
// is set half a point smaller at a time, down to kSmallestFittingPointSize.
// The hosts measure; this says where and how far.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "desktop/host/dialog_template.h"

namespace ta {

// The smallest point size a text is set in to make it fit.
inline constexpr double kSmallestFittingPointSize = 6.5;
inline constexpr double kFittingPointStep = 0.5;

// A control's place in the dialog's client area, in pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// True for a control whose text may run on to its right: a check box, a
// radio button, or a left-aligned label whose `shownText` is one line.
bool WidensToItsText(const ControlTemplate& control, std::string_view shownText);

// How wide such a control may become: up to 2 pixels before the nearest
// control that begins to its right on its line (of `others`, group boxes left
// out by the caller), or before the dialog's right edge; never narrower than
// it is.
int RoomOnItsLine(const PixelRect& own, const std::vector<PixelRect>& others, int dialogWidth);

// The point size, from `pointSize` down in kFittingPointStep steps to
// kSmallestFittingPointSize, at which `fits` first holds; the smallest when it
// never does. `fits` is asked at `pointSize` first.
double FittingPointSize(double pointSize, const std::function<bool(double pointSize)>& fits);

}  // namespace ta
