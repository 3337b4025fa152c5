// The language the windows speak on Windows: Japanese, their source, or
// English from the table made at build time out of translations/ta_en.ts.
#pragma once

#include "desktop/win32/program_host.h"

namespace ta {

// English unless the display language (or a locale variable, as for tactl)
// says Japanese; no function for Japanese.
TextTranslation Win32UiTranslation();

}  // namespace ta
