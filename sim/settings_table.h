// The adapter's settings in one table: for each, the model member it lives in,
// the values it takes, the command that sets it, the listing line that shows
// it and the key it is stored under. The listings, the set commands and the
// state file are all driven by this table; a new setting is one member of
// AdapterModel and one row here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "sim/adapter_model.h"

namespace ta::sim {

// A member of AdapterModel, reached through `kPath` (a group, then the member).
struct Field {
  int (*get)(const AdapterModel&) = nullptr;
  void (*set)(AdapterModel&, int) = nullptr;
  bool flag = false;  // a bool member: stored as true or false

  bool Present() const { return get != nullptr; }
};

template <auto... kPath>
constexpr Field FieldAt() {
  using Member = std::remove_cvref_t<decltype((std::declval<AdapterModel&>().*....*kPath))>;
  return {[](const AdapterModel& m) { return static_cast<int>((m.*....*kPath)); },
          [](AdapterModel& m, int value) { (m.*....*kPath) = static_cast<Member>(value); },
          std::is_same_v<Member, bool>};
}

// The values a setting takes: `min` to `max` in steps of `step`, or only those listed.
struct Range {
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::int64_t step = 1;
  std::span<const std::int32_t> only = {};

  bool Holds(std::int64_t value) const;
  // "a whole number from 0 to 60", "... from 10 to 60 in steps of 10", "one of 230400, ...".
  std::string Describe() const;
};

enum class ListingId { kNone, kDataPort, kMultilink, kSystem };

// How a value is written after the "= " of its listing line.
enum class TextForm {
  kFixed,      // always `text`, whatever the model holds
  kOnOff,      // "ON", "OFF"
  kCoded,      // "ON(1)", "OFF(0)"
  kNumber,     // the decimal number, then `text` ("10 MIN")
  kWords,      // words[value]; a value past either end shows as the nearest word
  kLineSpeed,  // "230400BPS", or "AUTO" for any speed
};

struct ListingItem {
  ListingId listing = ListingId::kNone;
  std::string_view label;  // the item name as listed, padded to its column when printed
  TextForm form = TextForm::kFixed;
  std::string_view text = {};
  std::span<const std::string_view> words = {};
};

struct Setting {
  // Its key in the state file, as a JSON pointer; "" for an item that is not
  // stored (a fixed line, or a second view of a stored setting).
  std::string_view stateKey;
  Field field;
  Range range;
  // The command that sets it, up to its value: "$N9=", "&D", "E"; "" for none.
  std::string_view command;
  ListingItem item;
};

// Every setting, in the order of the listings' lines.
std::span<const Setting> Settings();

// The setting that `command` ("$M4=", "&D") sets, or nullptr.
const Setting* SettingSetBy(std::string_view command);

// Sets `setting` to `value`; false, with nothing changed, when the value is out of its range.
bool ApplySetting(const Setting& setting, AdapterModel& model, std::int64_t value);

// The speeds the adapter can be told to answer at, kAnySpeed last.
inline constexpr std::int32_t kAnswerSpeeds[] = {230400, 115200, 57600,    38400,
                                                 19200,  9600,   kAnySpeed};

}  // namespace ta::sim
