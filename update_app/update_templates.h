// taupdate's dialog templates and control ids.
#pragma once

#include "desktop/dialog_template.h"

namespace ta {

// Main window (port choice), dialog 102: radio buttons COM1 … COM9.
inline constexpr int kUpdateMainDialog = 102;
inline constexpr int kIdPortFirst = 1000;
inline constexpr int kPortChoices = 9;
// The about entry of the window menu, as a system command.
inline constexpr int kIdmAboutBox = 16;

// About box, dialog 100.
inline constexpr int kUpdateAboutDialog = 100;

// Notice window, dialog 130.
inline constexpr int kUpdateNoticeDialog = 130;

// Progress window, dialog 129.
inline constexpr int kUpdateProgressDialog = 129;
inline constexpr int kIdProgressBar = 1002;
inline constexpr DialogRect kProgressBarRect{7, 39, 209, 15};

DialogTemplate UpdateMainTemplate();
DialogTemplate UpdateAboutTemplate();
DialogTemplate UpdateNoticeTemplate();
DialogTemplate UpdateProgressTemplate();

}  // namespace ta
