// The template texts of a page's window fitted to their controls by the
// hosts' rule (desktop/host/text_fit.h), measured by the page in the fonts
// its controls really have: a text that does not fit runs on into the free
// room on its line where its control may widen, and what still does not fit
// is set smaller, so that no text is cut short or runs over its neighbour.
#pragma once

#include "desktop/host/dialog_template.h"
#include "desktop/web/page.h"
#include "desktop/web/window_json.h"

namespace ta {

// The windows' face at its size (web_page.css: 12 px), in points.
inline constexpr double kWindowFontPoints = 9;

// Fits the controls of window `window`, just built by the page from
// `dialogTemplate` with its texts as `lookup` gives them, before it shows.
void FitTexts(Page& page, int window, const DialogTemplate& dialogTemplate,
              const WindowTextLookup& lookup);

}  // namespace ta
