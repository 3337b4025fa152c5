// Who the running program is: its file's base name (the application name that
// captions message boxes and names the settings) and its folder.
#pragma once

#include <QString>

namespace ta {

// The program file's name without folder and extension, e.g. "taconfig".
QString ProgramBaseName();
// The folder holding the program file, without a trailing separator.
QString ProgramDirectory();

}  // namespace ta
