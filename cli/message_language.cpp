/*
 * Picks the message language from locale variables. ChooseMessageLanguage holds the rules and
 * reads variables only through the function it is given. EnvironmentMessageLanguage supplies one
 * over the process's environment, with the system's display language behind LANG.
 */
#include "cli/message_language.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/language_tag.h"
#include "cli/console.h"

namespace ta::cli {

namespace {

// Nothing, rather than English, for any other language, so that a search through a list can go on
// to the next entry.
std::optional<MessageLanguage> Spoken(std::string_view tag) {
  const std::string language = PrimaryLanguage(tag);
  if (language == "ja") return MessageLanguage::kJapanese;
  if (language == "en") return MessageLanguage::kEnglish;
  return std::nullopt;
}

}  // namespace

MessageLanguage ChooseMessageLanguage(
    const std::function<const char*(const char* name)>& variable) {
  const auto value = [&](const char* name) {
    const char* text = variable(name);
    // A null pointer becomes an empty view, so unset and empty variables are passed over alike.
    return std::string_view(text ? text : "");
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  const std::string language = PrimaryLanguage(locale);
  if (language.empty() || language == "c" || language == "posix") return MessageLanguage::kEnglish;
  std::string_view list = value("LANGUAGE");
  while (!list.empty()) {
    const auto colon = list.find(':');
    // With LANG=de_DE and LANGUAGE=fr:ja, "fr" gives nothing and "ja" ends the search with
    // Japanese.
    if (const auto spoken = Spoken(list.substr(0, colon))) return *spoken;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return Spoken(locale).value_or(MessageLanguage::kEnglish);
}

MessageLanguage EnvironmentMessageLanguage() {
  const std::string system = SystemDisplayLanguage();
  return ChooseMessageLanguage([&](const char* name) -> const char* {
    const char* value = std::getenv(name);
    // Windows users set no locale variables: the display language stands in for LANG.
    if ((!value || !*value) && std::string_view(name) == "LANG" && !system.empty()) {
      // The pointer stays good because `system` outlives the call that uses this lambda.
      return system.c_str();
    }
    return value;
  });
}

}  // namespace ta::cli
