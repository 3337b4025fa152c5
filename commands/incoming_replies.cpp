/*
 * Reads the own address and the incoming-call settings out of reply text by searching for fixed
 * words. Missing text leads to a fallback value or an empty optional, not to an error.
 */
#include "commands/incoming_replies.h"

#include <array>
#include <string_view>
#include <utility>

#include "serial/listing.h"
#include "serial/text.h"

namespace ta {

AddressPair OwnAddressFromReply(const std::string& reply, char separator) {
  if (Contains(reply, "BUFFER EMPTY")) return {};
  constexpr std::string_view kHeadingEnd = kOwnAddressHeadingEnd;
  const int heading = Find(reply, kHeadingEnd);
  // Without the heading there is no address line to find.
  if (heading < 0) return {};
  // The view's size leaves out the terminating NUL, so the cut starts exactly at the first
  // character of the address.
  const std::string rest = Tail(reply, heading + static_cast<int>(kHeadingEnd.size()));
  const int e = Find(rest, '\r');
  // A line without its CR may have been cut short, so a partial number is not returned.
  if (e < 0) return {};
  return SplitAddress(Head(rest, e), separator);
}

namespace {

// The words are matched with their bracketed numbers; a bare "ON" would also match "NORMAL
// ONLY(3)".
std::optional<std::int32_t> DiscriminationFromValue(const std::string& value) {
  static constexpr std::array<std::pair<std::string_view, std::int32_t>, 4> kWords{{
      {"OFF(0)", 0},
      {"ON(1)", 1},
      {"CALL BACK ONLY(2)", 2},
      {"NORMAL ONLY(3)", 3},
  }};
  for (const auto& [word, mode] : kWords) {
    if (Contains(value, word)) return mode;
  }
  return std::nullopt;
}

// 2 means that neither word was found.
std::int32_t CallerIdNotifyFromValue(const std::string& value) {
  if (Contains(value, "FORBID")) return 0;
  if (Contains(value, "PERMIT")) return 1;
  return 2;
}

}  // namespace

IncomingSettings IncomingSettingsFromListing(const std::string& listing) {
  IncomingSettings settings;
  // The flag is inverted: it is 1 when the check is off, and a value without "OFF" gives 0.
  settings.subaddressCheckOff = Contains(ListingValue(listing, kSubaddressCheckKey), "OFF") ? 1 : 0;
  settings.globalCheckOff = Contains(ListingValue(listing, kGlobalCheckKey), "OFF") ? 1 : 0;
  settings.discrimination = DiscriminationFromValue(ListingValue(listing, kDiscriminationKey));
  settings.callerIdNotify = CallerIdNotifyFromValue(ListingValue(listing, kIdNotifyKey));
  return settings;
}

std::int32_t CallbackModeFromListing(const std::string& listing) {
  // "OFF" does not contain "ON", so a plain search tells them apart.
  return Contains(ListingValue(listing, kCallbackModeKey), "ON") ? 1 : 0;
}

std::optional<char> SettingDigit(std::int32_t value) {
  // Keeps the sum below within '0' to '9'; 10 would give ':'.
  if (value < 0 || value > 9) return std::nullopt;
  return static_cast<char>('0' + value);
}

}  // namespace ta
