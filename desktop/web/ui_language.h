// The language the windows speak in a page: Japanese, their source, or English
// from the table made at build time out of translations/ta_en.ts (as on
// Windows) when the browser's language is not Japanese.
#pragma once

#include <string_view>

#include "desktop/web/program_host.h"

namespace ta {

// No function (Japanese) for a Japanese browser or one that names no language.
TextTranslation WebUiTranslation(std::string_view browserLanguage);

}  // namespace ta
