// Whether a control shows its whole text, and setting its font a little
// smaller until it does: a text is never cut short.
#pragma once

#include "desktop/host/text_fit.h"

class QWidget;

namespace ta {

// True when the label, button, check box, radio button or group box title
// shows all of its text within the control's size; other controls are true.
bool ShowsWholeText(const QWidget& control);

// Sets the control's font smaller by the host's rule (desktop/host/text_fit.h)
// until ShowsWholeText holds.
void ShrinkUntilWholeTextShows(QWidget& control);

}  // namespace ta
