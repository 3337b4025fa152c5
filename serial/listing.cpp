/*
 * Picks an item's line out of a listing and reads the number between "= " and a unit; the text
 * helpers report a missing match as a negative position.
 */
#include "serial/listing.h"

#include <cctype>
#include <limits>

#include "serial/text.h"

namespace ta {

std::string ListingValue(const std::string& listing, const std::string& key) {
  const std::string rest = Tail(listing, Find(listing, key));  // -1 keeps the whole listing
  const int end = Find(rest, '\r');
  return end < 0 ? std::string() : Head(rest, end);
}

namespace {

// Reads an integer as "%d" does: white space, an optional sign, digits.
// Saturates instead of overflowing.
std::int32_t ScanDecimal(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // One above the largest int32, so that -2147483648 can still be reached; capping at each digit
  // keeps the 64-bit product from overflowing.
  constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kCap);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) {
    value = std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ListingNumber(const std::string& value, const std::string& unit) {
  const int equals = Find(value, "= ");
  const int unitAt = Find(value, unit);
  // For "T = 30 s" and unit " s", equals is 2 and unitAt 6, so two characters from position 4 give
  // "30".
  return ScanDecimal(Mid(value, equals + 2, unitAt - equals - 2));
}

}  // namespace ta
