// Where the running exe lies, and the names made from it.
#pragma once

#include <string>
#include <string_view>

namespace ta {

// The full path of the running exe, however long.
std::wstring ProgramPath();

// The exe's file name without its folder and extension: the message boxes' caption.
std::wstring ProgramBaseName();

// The full path of `fileName` in the folder of the running exe.
std::wstring FileBesideProgram(std::wstring_view fileName);

}  // namespace ta
