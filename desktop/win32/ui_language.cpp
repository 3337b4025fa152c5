#include "desktop/win32/ui_language.h"

#include <windows.h>

#include <cstdlib>

#include "base/win32_text.h"
#include "desktop/win32/window_language.h"

namespace ta {

namespace {

std::string DisplayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID language = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (::LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  return Utf8FromWide(name);
}

}  // namespace

TextTranslation Win32UiTranslation() {
  return TranslationFor(ChooseWindowLanguage(std::getenv, DisplayLanguage()));
}

}  // namespace ta
