// Where taconfig's help guide lies on Linux, for the Qt host's help launcher.
#pragma once

#include <QString>

namespace ta {

// The guide in the language shown, "taconfigﾍﾙﾌﾟ.html" or in English
// "taconfig-help.html": beside the program, else in the installed data folder.
QString ConfigHelpFilePath();

}  // namespace ta
