// The texts for ISDN disconnection causes (Q.850 cause values), in Japanese
// and English. Qt-free, so that the windows and the command line share them.
#pragma once

#include <string_view>

namespace ta {

// Cause texts are numbered 20000 + cause number.
inline constexpr long kCauseTextBase = 20000;

enum class TextLanguage { kJapanese, kEnglish };

// The text numbered `textNumber` in `language`, or "" when there is none. UTF-8.
std::string_view CauseText(long textNumber, TextLanguage language = TextLanguage::kJapanese);

// The text for the cause numbered `causeNumber` (1 for text 20001 …), or "" when
// there is none.
std::string_view CauseTextOfCause(long causeNumber,
                                  TextLanguage language = TextLanguage::kJapanese);

}  // namespace ta
