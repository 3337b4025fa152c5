// The choice of COM1 … COM9 that both programs offer: one dialog layout with
// nine radio buttons (ids 1000 … 1008) in one group, opened on g_portName,
// whose choice becomes g_portName.
#pragma once

#include <string_view>

#include "desktop/host/dialog_template.h"

namespace ta {

class DialogWindow;

inline constexpr int kIdPortFirst = 1000;
inline constexpr int kPortChoices = 9;

// OK, Cancel, the instruction, the group box "通信ポート" and the nine radio
// buttons, in that tab order, on a 189×129 dialog.
DialogTemplate PortChoiceTemplate(int resourceId, std::string_view caption,
                                  std::string_view instruction);

// Selects the button of g_portName: COM2 … COM9 select their own, any other
// name COM1, so that the window shows the port OK will use.
void ShowPortOfName(DialogWindow& dialog);

// Makes the port of the selected button (the last one, should several be
// selected) g_portName, whole; leaves it as it is when none is.
void TakeChosenPort(const DialogWindow& dialog);

}  // namespace ta
