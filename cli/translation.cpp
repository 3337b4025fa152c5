#include "cli/translation.h"

#include <vector>

namespace ta::cli {

std::string_view Translate(std::string_view message) {
  return message;
}

TextLanguage ShownTextLanguage() {
  return TextLanguage::kEnglish;
}

std::string Substitute(std::string_view pattern,
                       std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> given(arguments);
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < given.size()) {
        text.append(given[index]);
        ++i;
        continue;
      }
    }
    text.push_back(c);
  }
  return text;
}

}  // namespace ta::cli
