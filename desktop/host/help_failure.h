// The message every host shows when the program's help cannot be opened, in
// the one place lupdate reads it from, with the context it is looked up in.
#pragma once

#include "desktop/host/dialog_template.h"

namespace ta {

inline constexpr char kHelpFailureContext[] = "HelpLauncher";
inline constexpr char kHelpFailureText[] =
    TA_TRANSLATE_NOOP("HelpLauncher", "ﾍﾙﾌﾟの起動に失敗しました。");

}  // namespace ta
