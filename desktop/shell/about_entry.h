// The about entry that both programs add at the end of their main window's
// window menu, and the dispatch of the system command it sends.
#pragma once

#include <QString>
#include <functional>

namespace ta {

class TemplateDialog;

// The about entry of the window menu, as a system command.
inline constexpr int kIdmAboutBox = 16;

// True for the about entry's command: the low four bits of a system command
// are the system's own and do not count.
bool IsAboutCommand(int command);

// Appends a separator and `text` (the program's text resource 101) to the
// window menu of `dialog`. Choosing it, or any system command IsAboutCommand
// takes, runs `runAbout`; other system commands do nothing of ours.
void AddAboutEntry(TemplateDialog& dialog, const QString& text, std::function<void()> runAbout);

}  // namespace ta
