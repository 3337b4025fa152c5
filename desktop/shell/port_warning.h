// The warning both programs show when the adapter cannot be reached on g_portName.
#pragma once

class QWidget;

namespace ta {

// "COMポート", g_portName's digit, "がオープンできません。" and, under it, the
// device and why, for `connectResult` of ConnectDevice on g_portName; over `parent`.
void ShowPortWarning(QWidget* parent, int connectResult);

}  // namespace ta
