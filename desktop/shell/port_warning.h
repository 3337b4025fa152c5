// The warning both programs show when the adapter cannot be reached on g_portName.
#pragma once

class QWidget;

namespace ta {

// "COMポート", g_portName's digit, "がオープンできません。" (and the permission
// hint when the port was refused for lack of it), over `parent`.
void ShowPortWarning(QWidget* parent);

}  // namespace ta
