#include "desktop/win32/window_language.h"

#include <memory>

#include "base/language_tag.h"

namespace ta {

WindowLanguage ChooseWindowLanguage(const std::function<const char*(const char* name)>& variable,
                                    std::string_view displayLanguage) {
  std::string_view locale = displayLanguage;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    // An empty variable counts as unset: with LC_ALL="" and LANG="ja_JP", LANG decides.
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const std::string language = PrimaryLanguage(locale);
  if (language.empty() || language == "ja" || language == "c" || language == "posix") {
    return WindowLanguage::kJapanese;
  }
  return WindowLanguage::kEnglish;
}

std::string CatalogueText(const MoCatalogue& catalogue, const char* context, const char* source) {
  // lconvert writes a Qt context as "Context|" (the bar before a disambiguation, none here).
  std::string key = std::string(context) + "|";
  // The .mo format puts this byte between context and source; without it no key matches.
  key += '\x04';
  key += source;
  const auto text = catalogue.Find(key);
  return text ? std::string(*text) : std::string(source);
}

TextTranslation TranslationFor(WindowLanguage language) {
  if (language == WindowLanguage::kJapanese) return {};
  auto catalogue = std::make_shared<const MoCatalogue>(MoCatalogue::Read(kEnglishCatalogue));
  return [catalogue](const char* context, const char* source) {
    return CatalogueText(*catalogue, context, source);
  };
}

}  // namespace ta
