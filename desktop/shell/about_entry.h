// The about entry that both programs add at the end of their main window's
// window menu, and the test for the system command it sends.
#pragma once

#include <string_view>

namespace ta {

class DialogWindow;

// The about entry of the window menu, as a system command.
inline constexpr int kIdmAboutBox = 16;

// True for the about entry's command: the low four bits of a system command
// are the system's own and do not count.
bool IsAboutCommand(int command);

// Appends a separator and `text` (the program's text resource 101) to the
// window menu of `window`; an empty text adds nothing. Choosing it sends
// kIdmAboutBox to the dialog's OnSysCommand, which runs the about box when
// IsAboutCommand takes the command.
void AddAboutEntry(DialogWindow& window, std::string_view text);

}  // namespace ta
