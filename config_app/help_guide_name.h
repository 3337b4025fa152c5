// The file name of taconfig's help guide in each language the windows speak.
#pragma once

#include "desktop/host/dialog_host.h"

namespace ta {

inline const char* HelpGuideName(WindowLanguage language) {
  return language == WindowLanguage::kEnglish ? "taconfig-help.html" : "taconfigﾍﾙﾌﾟ.html";
}

}  // namespace ta
