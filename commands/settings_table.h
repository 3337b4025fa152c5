// The settings that users edit, described once: name, unit, range, typing
// limit, and how a value becomes the operands of the query and set operations.
// The dialogs' checks, tactl's set and the backup format all read this table;
// tactl words its checks (cli/setting_values.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "commands/commands.h"

namespace ta {

// Every operand of the settings operations, as the dialogs hold them. The
// groups whose operations take the group whole come in as the group: an item
// added to one is a member here too, and the table's row can point at it.
struct AdapterSettings : LineTimers, BodSettings {
  std::string ownAddress;
  std::string ownSubaddress;
  std::int32_t subaddressCheckOff = 0;
  std::int32_t globalCheckOff = 0;
  std::int32_t discrimination = -1;  // -1: the adapter named no mode
  std::int32_t callerIdNotify = 0;
  std::int32_t callbackOn = 0;
  std::int32_t erMode = 0;
  PhoneBookTexts phoneBookAddresses;
  PhoneBookTexts phoneBookSubaddresses;
  bool operator==(const AdapterSettings&) const = default;
};

// The pair of operations that reads and writes a setting; a set operation
// always writes its whole group.
enum class SettingGroup {
  kOwnAddress,
  kIncoming,
  kCallback,
  kLineTimers,
  kBod,
  kErMode,
  kPhoneBook
};
inline constexpr SettingGroup kSettingGroups[] = {
    SettingGroup::kOwnAddress, SettingGroup::kIncoming, SettingGroup::kCallback,
    SettingGroup::kLineTimers, SettingGroup::kBod,      SettingGroup::kErMode,
    SettingGroup::kPhoneBook};

enum class ValueKind {
  kDigits,  // a number as the adapter stores it: digits only, up to the typing limit
  kNumber,  // a whole number in the setting's unit, minimum to maximum in steps
  kWord,    // one of the setting's words; word i is operand i
};

struct SettingRow {
  // As users type it, named after the English window's text, so that "on"
  // means a ticked box: "no-traffic-timeout".
  std::string_view name;
  SettingGroup group;
  std::string_view command;  // the start of the command line that writes it
  ValueKind kind;
  std::string_view unit = {};  // kNumber: "min", "h", "s", "%"
  int typingLimit = 0;         // kDigits
  int minimum = 0;             // kNumber
  int maximum = 0;
  int step = 1;
  // kNumber: the operand is the step index (value - minimum) / step, not the value.
  bool operandIsStepIndex = false;
  std::array<std::string_view, 4> words = {};  // kWord, in operand order
  std::string AdapterSettings::*text = nullptr;
  std::int32_t AdapterSettings::*number = nullptr;

  constexpr int WordCount() const {
    int count = 0;
    while (count < static_cast<int>(words.size()) && !words[count].empty()) ++count;
    return count;
  }
};

// One entry of the phone book: its number and subaddress, with the limits of
// the dialog's edits.
inline constexpr SettingRow kPhoneBookNumber{.name = "number",
                                             .group = SettingGroup::kPhoneBook,
                                             .command = "AT&Z",
                                             .kind = ValueKind::kDigits,
                                             .typingLimit = 32};
inline constexpr SettingRow kPhoneBookSubaddress{.name = "subaddress",
                                                 .group = SettingGroup::kPhoneBook,
                                                 .command = "AT&Z",
                                                 .kind = ValueKind::kDigits,
                                                 .typingLimit = 19};

inline constexpr std::array<SettingRow, 15> kSettings = {{
    // The call settings window.
    {.name = "own-address",
     .group = SettingGroup::kOwnAddress,
     .command = "AT#Z",
     .kind = ValueKind::kDigits,
     .typingLimit = 32,
     .text = &AdapterSettings::ownAddress},
    {.name = "own-subaddress",
     .group = SettingGroup::kOwnAddress,
     .command = "AT#Z",
     .kind = ValueKind::kDigits,
     .typingLimit = 19,
     .text = &AdapterSettings::ownSubaddress},
    // Ticked ("on") is the adapter's subaddress check off.
    {.name = "accept-without-subaddress",
     .group = SettingGroup::kIncoming,
     .command = "AT$N6=",
     .kind = ValueKind::kWord,
     .words = {"off", "on"},
     .number = &AdapterSettings::subaddressCheckOff},
    // "accept" is the adapter's global-call check off.
    {.name = "global-incoming",
     .group = SettingGroup::kIncoming,
     .command = "AT$N5=",
     .kind = ValueKind::kWord,
     .words = {"refuse", "accept"},
     .number = &AdapterSettings::globalCheckOff},
    {.name = "call-discrimination",
     .group = SettingGroup::kIncoming,
     .command = "AT$N2=",
     .kind = ValueKind::kWord,
     .words = {"off", "on", "free-callback-only", "normal-calls-only"},
     .number = &AdapterSettings::discrimination},
    {.name = "caller-id",
     .group = SettingGroup::kIncoming,
     .command = "AT$N12=",
     .kind = ValueKind::kWord,
     .words = {"withhold", "send", "as-contracted"},
     .number = &AdapterSettings::callerIdNotify},
    // The advanced settings window, in its order.
    {.name = "no-traffic-timeout",
     .group = SettingGroup::kLineTimers,
     .command = "AT$N9=",
     .kind = ValueKind::kNumber,
     .unit = "min",
     .minimum = 0,
     .maximum = 10,
     .number = &AdapterSettings::noTrafficMinutes},
    {.name = "forced-disconnect-timer",
     .group = SettingGroup::kLineTimers,
     .command = "AT$N14=",
     .kind = ValueKind::kNumber,
     .unit = "h",
     .minimum = 0,
     .maximum = 10,
     .number = &AdapterSettings::dataTransferHours},
    {.name = "throughput-bod",
     .group = SettingGroup::kBod,
     .command = "AT$M3=",
     .kind = ValueKind::kWord,
     .words = {"off", "on"},
     .number = &AdapterSettings::bodOn},
    {.name = "add-link-sampling",
     .group = SettingGroup::kBod,
     .command = "AT$M4=",
     .kind = ValueKind::kNumber,
     .unit = "s",
     .minimum = 10,
     .maximum = 60,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkAddTimeIndex},
    {.name = "drop-link-sampling",
     .group = SettingGroup::kBod,
     .command = "AT$M5=",
     .kind = ValueKind::kNumber,
     .unit = "s",
     .minimum = 10,
     .maximum = 60,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkDelTimeIndex},
    {.name = "add-link-threshold",
     .group = SettingGroup::kBod,
     .command = "AT$M6=",
     .kind = ValueKind::kNumber,
     .unit = "%",
     .minimum = 60,
     .maximum = 90,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkAddThresholdIndex},
    {.name = "drop-link-threshold",
     .group = SettingGroup::kBod,
     .command = "AT$M7=",
     .kind = ValueKind::kNumber,
     .unit = "%",
     .minimum = 10,
     .maximum = 40,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkDelThresholdIndex},
    {.name = "er-signal",
     .group = SettingGroup::kErMode,
     .command = "AT&D",
     .kind = ValueKind::kWord,
     .words = {"follow", "always-on", "during-calls"},
     .number = &AdapterSettings::erMode},
    {.name = "free-callback",
     .group = SettingGroup::kCallback,
     .command = "AT$n10=",
     .kind = ValueKind::kWord,
     .words = {"off", "on"},
     .number = &AdapterSettings::callbackOn},
}};

// Where the entry named `name` stands, or kSettings.size(). An index, not a
// pointer: sanitizer builds cannot compare the addresses of instrumented
// globals in a constant expression.
constexpr std::size_t SettingIndex(std::string_view name) {
  std::size_t i = 0;
  while (i < kSettings.size() && kSettings[i].name != name) ++i;
  return i;
}

// The entry named `name`, or nullptr.
constexpr const SettingRow* FindSetting(std::string_view name) {
  const std::size_t i = SettingIndex(name);
  return i < kSettings.size() ? &kSettings[i] : nullptr;
}

// The entry named `name`; for constants taken from the table at compile time.
constexpr const SettingRow& Setting(std::string_view name) {
  const std::size_t i = SettingIndex(name);
  return i < kSettings.size() ? kSettings[i] : throw "no such setting";
}

// A value in the user's terms: a number for kNumber, a text otherwise.
using SettingValue = std::variant<std::int64_t, std::string>;

// The setting's value in `settings`; nothing for a word operand that names none
// of the words (the adapter reported something the table does not know).
std::optional<SettingValue> ValueOf(const SettingRow& row, const AdapterSettings& settings);

// Whether `value` fits the setting: digits within the typing limit, one of its
// words, or a number of its range and steps.
bool ValueFits(const SettingRow& row, const SettingValue& value);

// Puts a value that fits the setting (see ValueFits) into the operands.
void PutValue(const SettingRow& row, const SettingValue& value, AdapterSettings& settings);

}  // namespace ta
