// taupdate's dialog templates, their resource ids and their control ids.
#pragma once

#include "desktop/host/dialog_template.h"

namespace ta {

// Each call builds the template anew; the dialog takes what it needs from it.
DialogTemplate UpdateMainTemplate();
DialogTemplate UpdateAboutTemplate();
DialogTemplate UpdateNoticeTemplate();
DialogTemplate UpdateProgressTemplate();

// Main window: the COM1 … COM9 choice of the shell (desktop/shell/port_choice.h).
inline constexpr int kUpdateMainDialog = 102;

// About box.
inline constexpr int kUpdateAboutDialog = 100;

// Notice window.
inline constexpr int kUpdateNoticeDialog = 130;

// Progress window.
inline constexpr int kUpdateProgressDialog = 129;
inline constexpr int kIdProgressBar = 1002;

}  // namespace ta
