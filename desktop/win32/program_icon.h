// The program's icon, resource 128 of the exe (windres), on a window's title bar and task bar.
#pragma once

#include <windows.h>

namespace ta {

inline constexpr int kProgramIconResource = 128;

// Nothing when the exe has no such icon.
void ShowProgramIconOn(HWND window);

}  // namespace ta
