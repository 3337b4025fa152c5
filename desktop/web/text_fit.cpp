/*
 * Measures all the controls of a window, then treats those whose template text does not show
 * whole: first the width is settled, then the point size that fits it, and the page is told both.
 */
#include "desktop/web/text_fit.h"

#include <vector>

#include "desktop/host/text_fit.h"

namespace ta {

namespace {

// Controls whose text is the user's or the program's, not the template's.
bool HoldsTemplateText(const ControlTemplate& control) {
  return !control.text.empty() && control.kind != ControlKind::kEdit &&
         control.kind != ControlKind::kComboBox && control.kind != ControlKind::kProgressBar;
}

}  // namespace

void FitTexts(Page& page, int window, const DialogTemplate& dialogTemplate,
              const WindowTextLookup& lookup) {
  const auto& controls = dialogTemplate.controls;
  const int dialogWidth = page.ControlRect(window, kClientArea).width;
  // Read before any control is changed, so the free room is reckoned from the layout as built, not
  // from neighbours already widened.
  std::vector<PixelRect> rects;
  for (std::size_t index = 0; index < controls.size(); ++index) {
    rects.push_back(page.ControlRect(window, static_cast<int>(index)));
  }
  for (std::size_t index = 0; index < controls.size(); ++index) {
    const ControlTemplate& control = controls[index];
    const int at = static_cast<int>(index);
    if (!HoldsTemplateText(control) ||
        page.ShowsWholeText(window, at, rects[index].width, kWindowFontPoints)) {
      continue;
    }
    int width = rects[index].width;
    if (WidensToItsText(control, lookup(control.text))) {
      std::vector<PixelRect> others;
      for (std::size_t other = 0; other < controls.size(); ++other) {
        // A group box surrounds other controls; counted as a neighbour it would block the room
        // inside it.
        if (other != index && controls[other].kind != ControlKind::kGroupBox) {
          others.push_back(rects[other]);
        }
      }
      width = RoomOnItsLine(rects[index], others, dialogWidth);
    }
    // Measured at the width settled above, so widening comes before shrinking.
    const double pointSize = FittingPointSize(kWindowFontPoints, [&](double size) {
      return page.ShowsWholeText(window, at, width, size);
    });
    page.FitControl(window, at, width, pointSize);
  }
}

}  // namespace ta
