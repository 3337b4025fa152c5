// The small modeless window with one centred text (id 1001) shown while a long
// adapter operation runs: a title bar without close box, centred on the screen.
#pragma once

#include <string>
#include <string_view>

#include "desktop/host/dialog_template.h"

namespace ta {

class DialogHost;

inline constexpr int kNoticeTextId = 1001;

// "プログラムを起動中です...", shown while the programs look for the adapter.
std::string StartupNoticeText(const DialogHost& host);

// The notice template: `width`×29 dialog units, the text at 3,11, `textWidth`×8.
DialogTemplate StartupNoticeTemplate(int resourceId, std::string_view caption, int width,
                                     int textWidth);

}  // namespace ta
