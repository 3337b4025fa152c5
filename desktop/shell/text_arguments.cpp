/*
 * Fills numbered places while copying the text once from left to right, so inserted values are not
 * scanned.
 */
#include "desktop/shell/text_arguments.h"

namespace ta {

std::string WithArguments(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
      const auto number = static_cast<std::size_t>(text[at + 1] - '1');
      // With two values, "%2" gives 1 and is filled; "%3" gives 2 and is copied as written.
      if (number < values.size()) {
        filled += values.begin()[number];
        ++at;
        continue;
      }
    }
    filled += text[at];
  }
  return filled;
}

}  // namespace ta
