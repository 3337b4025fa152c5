#include "desktop/win32/win32_ui_translation.h"

namespace ta {

TextTranslation Win32UiTranslation() { return {}; }

}  // namespace ta
