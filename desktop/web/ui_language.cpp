#include "desktop/web/ui_language.h"

#include <memory>

#include "desktop/win32/window_language.h"

namespace ta {

WebTextTranslation WebUiTranslation(std::string_view browserLanguage) {
  // A page has no locale variables: the browser's language alone decides.
  const auto noVariable = [](const char*) -> const char* { return nullptr; };
  if (ChooseWindowLanguage(noVariable, browserLanguage) == WindowLanguage::kJapanese) return {};
  auto catalogue = std::make_shared<const MoCatalogue>(MoCatalogue::Read(kEnglishCatalogue));
  return [catalogue](const char* context, const char* source) {
    return CatalogueText(*catalogue, context, source);
  };
}

}  // namespace ta
