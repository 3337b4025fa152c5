// Fitting a Win32 dialog's texts to their controls by the host's rule
// (desktop/host/text_fit.h), as the Qt backend does: measured with
// GetTextExtentPoint32 in the dialog's DC, in the font each control really
// has, with the room each kind of control keeps for its box, frame or margin.
#pragma once

#include <windows.h>

#include <map>

#include "desktop/host/dialog_template.h"

namespace ta {

// The smaller fonts a dialog's texts are set in, made from the dialog's own
// and deleted with this object, which must outlive the dialog's controls.
class FittedFonts {
 public:
  FittedFonts() = default;
  ~FittedFonts();
  FittedFonts(const FittedFonts&) = delete;
  FittedFonts& operator=(const FittedFonts&) = delete;

  // The dialog's font `dialogFont` (of `dialogPoints` points) at `points`.
  HFONT At(HFONT dialogFont, int dialogPoints, double points);

 private:
  std::map<double, HFONT> fonts_;
};

// Widens or sets smaller every text of `dialog`, built from `dialogTemplate`
// with its font of `dialogPoints` points, that its control would cut.
void FitTexts(HWND dialog, const DialogTemplate& dialogTemplate, int dialogPoints,
              FittedFonts& fonts);

}  // namespace ta
