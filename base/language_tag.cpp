/*
 * Cuts a locale name at its first separator and lower-cases its ASCII letters, whatever the
 * locale.
 */
#include "base/language_tag.h"

namespace ta {

std::string PrimaryLanguage(std::string_view tag) {
  std::string language(tag.substr(0, tag.find_first_of("_-.@")));
  for (char& c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return language;
}

}  // namespace ta
