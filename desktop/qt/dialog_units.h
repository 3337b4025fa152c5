// Dialog units: a horizontal unit is a quarter of the font's average
// (half-width) character and a vertical unit an eighth of its character
// height, so a layout keeps its proportions at any font size or screen resolution.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "desktop/host/dialog_template.h"

namespace ta {

// Average half-width character width and character height of `font`, in pixels.
QSize DialogBaseUnits(const QFont& font);

// Pure mapping of a rectangle in dialog units to pixels for the given base units.
QRect DialogUnitsToPixels(const DialogRect& rect, QSize baseUnits);

}  // namespace ta
