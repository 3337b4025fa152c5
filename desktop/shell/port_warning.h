// The warning both programs show when the adapter cannot be reached on g_portName.
#pragma once

namespace ta {

class DialogHost;
class DialogWindow;

// "COMポート", g_portName's number, "がオープンできません。" (and the permission
// hint when the port was refused for lack of it), over `parent` (none: no window).
void ShowPortWarning(DialogHost& host, DialogWindow* parent);

}  // namespace ta
