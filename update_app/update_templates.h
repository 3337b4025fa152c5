// taupdate's dialog templates, their resource ids and their control ids.
#pragma once

#include "desktop/dialog_template.h"

namespace ta {

// Main window: the COM1 … COM9 choice of the shell (desktop/shell/port_choice.h).
inline constexpr int kUpdateMainDialog = 102;

// About box.
inline constexpr int kUpdateAboutDialog = 100;

// Notice window.
inline constexpr int kUpdateNoticeDialog = 130;

// Progress window.
inline constexpr int kUpdateProgressDialog = 129;
inline constexpr int kIdProgressBar = 1002;

// Each template is built once and lives as long as the program.
const DialogTemplate& UpdateMainTemplate();
const DialogTemplate& UpdateAboutTemplate();
const DialogTemplate& UpdateNoticeTemplate();
const DialogTemplate& UpdateProgressTemplate();

}  // namespace ta
