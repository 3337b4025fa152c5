#include "cli/translation.h"

#include <optional>

#include "base/mo_catalogue.h"
#include "cli/console.h"
#include "cli/japanese_catalogue.h"

namespace ta::cli {

namespace {

const MoCatalogue& JapaneseCatalogue() {
  static const MoCatalogue catalogue = MoCatalogue::Read(kJapaneseCatalogue);
  return catalogue;
}

// The catalogue that messages come from; none for English.
const MoCatalogue*& ActiveCatalogue() {
  static const MoCatalogue* active = nullptr;
  return active;
}

}  // namespace

void UseMessageLanguage(MessageLanguage language) {
  ActiveCatalogue() = language == MessageLanguage::kJapanese ? &JapaneseCatalogue() : nullptr;
  // What the link and the base library say (files, ports, the trace) comes in the same language.
  SetMessageTranslator(language == MessageLanguage::kJapanese ? MessageTranslator(Translate)
                                                              : MessageTranslator());
}

MessageLanguage ShownMessageLanguage() {
  return ActiveCatalogue() ? MessageLanguage::kJapanese : MessageLanguage::kEnglish;
}

std::string_view Translate(std::string_view message) {
  const MoCatalogue* catalogue = ActiveCatalogue();
  if (!catalogue) return message;
  const std::optional<std::string_view> translation = catalogue->Find(message);
  // Japanese only where the terminal's charset can show it (not ja_JP.ISO-8859-1).
  if (!translation || !TerminalCharsetHolds(*translation)) return message;
  return *translation;
}

TextLanguage ShownTextLanguage(std::string_view japanese) {
  return ActiveCatalogue() && TerminalCharsetHolds(japanese) ? TextLanguage::kJapanese
                                                             : TextLanguage::kEnglish;
}

}  // namespace ta::cli
