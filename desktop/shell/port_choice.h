// The choice of COM1 … COM9 that both programs offer: one dialog layout with
// nine radio buttons (ids 1000 … 1008) in one group, opened on g_portName's
// digit, whose choice replaces that digit only.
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

// Selects the button of g_portName's digit: "2" … "9" select COM2 … COM9,
// anything else COM1.
void ShowPortOfName(DialogWindow& dialog);

// Puts the digit of the selected button (the last one, should several be
// selected) into g_portName; leaves it as it is when none is.
void TakeChosenPort(const DialogWindow& dialog);

}  // namespace ta
