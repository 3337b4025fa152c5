#include "desktop/web/ui_language.h"

#include "desktop/win32/window_language.h"

namespace ta {

TextTranslation WebUiTranslation(std::string_view browserLanguage) {
  // A page has no locale variables: the browser's language alone decides.
  const auto noVariable = [](const char*) -> const char* { return nullptr; };
  return TranslationFor(ChooseWindowLanguage(noVariable, browserLanguage));
}

}  // namespace ta
