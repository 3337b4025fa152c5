/*
 * Checks and splits the text typed after a set command; a refusal is an empty optional or false,
 * and nothing is stored here.
 */
#include "sim/set_commands.h"

#include <charconv>

namespace ta::sim {

namespace {

constexpr std::size_t kNumberLimit = 32;
constexpr std::size_t kSubaddressLimit = 19;

bool StorableText(std::string_view text, std::size_t limit) {
  if (text.size() > limit) return false;
  for (const char c : text) {
    // Where char is signed, bytes above 0x7F are negative and fail the first test.
    if (c < 0x20 || c > 0x7E || c == '=') return false;
  }
  return true;
}

}  // namespace

std::optional<int> ParseDecimal(std::string_view text) {
  if (text.starts_with('+')) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow sets `ec`, and trailing text such as the "a" of "12a" leaves `end` short.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool StorableAddress(const Address& address) {
  return StorableText(address.number, kNumberLimit) &&
         StorableText(address.subaddress, kSubaddressLimit);
}

std::optional<Address> ParseAddress(std::string_view text, char separator) {
  Address address;
  // The first separator splits; later ones stay in the subaddress. Without one, the whole text is
  // the number.
  const std::size_t split = text.find(separator);
  address.number = std::string(text.substr(0, split));
  if (split != std::string_view::npos) address.subaddress = std::string(text.substr(split + 1));
  if (!StorableAddress(address)) return std::nullopt;
  return address;
}

}  // namespace ta::sim
