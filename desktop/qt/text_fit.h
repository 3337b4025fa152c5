// Whether a control shows its whole text, and setting its font a little
// smaller until it does: a text is never cut short.
#pragma once

class QWidget;

namespace ta {

// The smallest point size a text is set in to make it fit.
inline constexpr double kSmallestFittingPointSize = 6.5;

// True when the label, button, check box, radio button or group box title
// shows all of its text within the control's size; other controls are true.
bool ShowsWholeText(const QWidget& control);

// Sets the control's font half a point smaller at a time, down to
// kSmallestFittingPointSize, until ShowsWholeText holds.
void ShrinkUntilWholeTextShows(QWidget& control);

}  // namespace ta
