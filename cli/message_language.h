// The language of tactl's messages: Japanese when the user's locale asks for
// it, English otherwise, including under the C locale that scripts run in.
#pragma once

#include <functional>

namespace ta::cli {

enum class MessageLanguage { kEnglish, kJapanese };

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext does: the locale of
// messages is the first of LC_ALL, LC_MESSAGES and LANG that is set; when it is
// C or POSIX (or nothing is set), English, whatever LANGUAGE says; otherwise
// the first language of LANGUAGE's list that tactl speaks, else the locale's
// language. Japanese is "ja"; any language tactl does not speak gives English.
MessageLanguage ChooseMessageLanguage(const std::function<const char*(const char* name)>& variable);

// The choice for this process's environment; where none of LC_ALL,
// LC_MESSAGES and LANG is set, the system's display language stands for LANG
// (Windows; on Linux it is none).
MessageLanguage EnvironmentMessageLanguage();

}  // namespace ta::cli
