// tactl's messages in the user's language. A message is written in English in
// the code and marked with _(), Tr() or N_(), which xgettext collects into the
// catalogue (cli/po/); its translation is looked up when it is shown.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "base/messages.h"
#include "cli/message_language.h"
#include "commands/cause_texts.h"

namespace ta::cli {

// Messages from now on in `language` (English until this is called).
void UseMessageLanguage(MessageLanguage language);
MessageLanguage ShownMessageLanguage();

// The message in the chosen language, or `message` itself when the catalogue
// has no translation of it or the terminal's charset cannot show it (and
// always in English).
std::string_view Translate(std::string_view message);

// The language of the cause texts that go with the messages, for a text whose
// Japanese is `japanese`: English where the terminal cannot show that.
TextLanguage ShownTextLanguage(std::string_view japanese);

// A marked message, translated.
inline std::string _(const char* message) {
  return std::string(Translate(message));
}

// A message marked for the catalogue where it stands in a table, to be given
// to _() or Tr() where it is shown.
constexpr const char* N_(const char* message) {
  return message;
}

namespace detail {
inline std::string_view AsText(std::string_view text) {
  return text;
}
template <std::integral Number>
requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) std::string
    AsText(Number number) {
  return std::to_string(number);
}
}  // namespace detail

// A marked message with arguments, translated: Tr("cannot open %1: %2", port, why).
template <typename... Arguments>
std::string Tr(const char* message, const Arguments&... arguments) {
  const auto substitute = [&](const auto&... texts) {
    return SubstituteArguments(Translate(message), {std::string_view(texts)...});
  };
  return substitute(detail::AsText(arguments)...);
}

}  // namespace ta::cli
