#include "desktop/win32/window_language.h"

namespace ta {

namespace {

// "ja" of "ja_JP.UTF-8", "ja-JP", "ja@x"; lower case.
std::string PrimaryLanguage(std::string_view tag) {
  std::string language(tag.substr(0, tag.find_first_of("_-.@")));
  for (char& c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return language;
}

}  // namespace

WindowLanguage ChooseWindowLanguage(const std::function<const char*(const char* name)>& variable,
                                    std::string_view displayLanguage) {
  std::string_view locale = displayLanguage;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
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
  key += '\x04';
  key += source;
  const auto text = catalogue.Find(key);
  return text ? std::string(*text) : std::string(source);
}

}  // namespace ta
