// A program's help on Windows: an HTML guide in the exe's folder, opened by
// the shell in the user's browser (ShellExecuteW), as WinHelp once opened the
// .hlp file beside the program.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ta {

// Opens `guide` with the program the shell associates with it, over `owner`.
// False when the guide is not a file or the shell started nothing: the caller
// shows the help failure message then.
bool OpenHelpGuide(HWND owner, const std::wstring& guide);

}  // namespace ta
