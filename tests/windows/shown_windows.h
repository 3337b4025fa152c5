// The shown top-level windows of other processes, found by caption, for the
// tools that read a program's windows from outside (dialog_items, window_layout).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ta {

// A window's text, asked across processes; a hung window costs at most a second.
std::wstring WindowText(HWND window);

// The shown top-level windows whose caption is `caption`.
std::vector<HWND> ShownWindowsTitled(const std::wstring& caption);

}  // namespace ta
