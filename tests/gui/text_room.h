// The room a control's text needs, worked out from its font's metrics alone:
// the windows' tests measure with this rather than with the code that fits
// the texts, so that a fault in that code cannot hide itself.
#pragma once

#include <QString>

class QWidget;

namespace ta::test {

struct TextRoom {
  QString text;    // the text the control shows; empty for a control without one
  int width = 0;   // to show every line it was written in whole
  int height = 0;  // labels: for every line's characters; 0 for other controls
};

TextRoom RoomNeeded(const QWidget& control);

}  // namespace ta::test
