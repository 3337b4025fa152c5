/*
 * Scans the text once, left to right, with one index: blanks, an optional plus sign, digits,
 * blanks, and then the end must be reached.
 */
#include "config_app/unsigned_field.h"

#include <algorithm>
#include <limits>

namespace ta {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::uint32_t> ParseUnsignedField(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  const std::size_t digitsStart = at;
  std::uint64_t value = 0;
  constexpr std::uint64_t kMaximum = std::numeric_limits<std::uint32_t>::max();
  while (at < text.size() && IsDigit(text[at])) {
    // Capping at every digit keeps the product within 64 bits however long the text is: 4294967296
    // becomes 4294967295 and stays there through further digits.
    value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(text[at] - '0'), kMaximum);
    ++at;
  }
  if (at == digitsStart) return std::nullopt;  // no digits: empty, "-5", "a", "+"
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at != text.size()) return std::nullopt;  // "5a", "5 5"
  return static_cast<std::uint32_t>(value);
}

}  // namespace ta
