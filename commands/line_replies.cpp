/*
 * Turns adapter listings into operands. Each reader cuts an item's text out by its key; numeric
 * items then lose their unit and, for the multilink times and thresholds, become step indexes. The
 * conversion pairs differ just in their offset, 10 or 60, and share IndexFrom and ValueFrom.
 */
#include "commands/line_replies.h"

#include "serial/listing.h"
#include "serial/text.h"

namespace ta {

namespace {

std::int32_t NumberOf(const std::string& listing, const std::string& key, const std::string& unit) {
  return ListingNumber(ListingValue(listing, key), unit);
}

std::int32_t IndexFrom(std::int32_t value, std::int32_t offset) {
  // Subtracting in 64 bits keeps a value near the 32-bit minimum from overflowing, and the
  // quotient fits 32 bits again. With offset 60, 85 gives 25 / 10 = 2, which ValueFrom turns back
  // into 80.
  return static_cast<std::int32_t>((std::int64_t{value} - offset) / 10);
}

std::int64_t ValueFrom(std::int32_t index, std::int32_t offset) {
  return std::int64_t{10} * index + offset;
}

}  // namespace

std::int32_t DetectTimeIndex(std::int32_t seconds) {
  return IndexFrom(seconds, 10);
}
std::int64_t DetectTimeSeconds(std::int32_t index) {
  return ValueFrom(index, 10);
}
std::int32_t AddThresholdIndex(std::int32_t percent) {
  return IndexFrom(percent, 60);
}
std::int64_t AddThresholdPercent(std::int32_t index) {
  return ValueFrom(index, 60);
}
std::int32_t DelThresholdIndex(std::int32_t percent) {
  return IndexFrom(percent, 10);
}
std::int64_t DelThresholdPercent(std::int32_t index) {
  return ValueFrom(index, 10);
}

LineTimers LineTimersFromListing(const std::string& listing) {
  return {NumberOf(listing, kNoTrafficTimeKey, "MIN"),
          NumberOf(listing, kDataTransferTimeKey, "H")};
}

BodSettings BodSettingsFromListing(const std::string& listing) {
  BodSettings bod;
  // Text without "ON(1)", such as "OFF(0)", counts as off.
  bod.bodOn = Contains(ListingValue(listing, kThroughputBodKey), "ON(1)") ? 1 : 0;
  bod.linkAddTimeIndex = DetectTimeIndex(NumberOf(listing, kLinkAddDetectKey, "SEC"));
  bod.linkDelTimeIndex = DetectTimeIndex(NumberOf(listing, kLinkDelDetectKey, "SEC"));
  bod.linkAddThresholdIndex = AddThresholdIndex(NumberOf(listing, kLinkAddThresholdKey, "%"));
  bod.linkDelThresholdIndex = DelThresholdIndex(NumberOf(listing, kLinkDelThresholdKey, "%"));
  return bod;
}

std::int32_t ErModeFromListing(const std::string& listing) {
  const std::string value = ListingValue(listing, kErModeKey);
  // The results follow the word order of "er-signal" in kSettings, so the two must change
  // together.
  if (Contains(value, "FOLLOW ER")) return 0;
  if (Contains(value, "ON HOLD")) return 1;
  return 2;
}

}  // namespace ta
