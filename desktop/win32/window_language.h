// The language of the windows on Windows, and their English texts: the table
// made at build time from translations/ta_en.ts (lconvert, then msgfmt) and
// read by the project's .mo reader.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/mo_catalogue.h"
#include "desktop/host/dialog_host.h"

namespace ta {

// The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that is
// set, as for tactl; where none is (as on Windows), the display language
// (a tag such as "ja-JP") stands for it. As on Linux, Japanese — the programs'
// own language — for "ja", the C or POSIX locale and nothing at all; English
// for any other language.
WindowLanguage ChooseWindowLanguage(const std::function<const char*(const char* name)>& variable,
                                    std::string_view displayLanguage);

// The embedded English catalogue; its keys are Qt's: "Context|" and the source.
extern const std::span<const std::uint8_t> kEnglishCatalogue;

// `source` of `context` in `catalogue`; the source itself where it has none.
std::string CatalogueText(const MoCatalogue& catalogue, const char* context, const char* source);

// The translation for `language`: none for Japanese, else the embedded English catalogue.
TextTranslation TranslationFor(WindowLanguage language);

}  // namespace ta
