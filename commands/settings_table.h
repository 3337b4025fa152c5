// The settings that users edit, described once: name, unit, range, typing
// limit, and how a value becomes the operands of the query and set operations.
// The dialogs' checks, tactl's set and the backup format all read this table.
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

struct SettingSpec {
  std::string_view name;         // as users type it: "no-traffic-minutes"
  std::string_view description;  // one line for help texts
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
inline constexpr SettingSpec kPhoneBookNumber{.name = "number",
                                              .description = "phone book entry: ISDN number",
                                              .group = SettingGroup::kPhoneBook,
                                              .command = "AT&Z",
                                              .kind = ValueKind::kDigits,
                                              .typingLimit = 32};
inline constexpr SettingSpec kPhoneBookSubaddress{.name = "subaddress",
                                                  .description = "phone book entry: subaddress",
                                                  .group = SettingGroup::kPhoneBook,
                                                  .command = "AT&Z",
                                                  .kind = ValueKind::kDigits,
                                                  .typingLimit = 19};

inline constexpr std::array<SettingSpec, 15> kSettings = {{
    {.name = "own-address",
     .description = "the adapter's own ISDN number",
     .group = SettingGroup::kOwnAddress,
     .command = "AT#Z",
     .kind = ValueKind::kDigits,
     .typingLimit = 32,
     .text = &AdapterSettings::ownAddress},
    {.name = "own-subaddress",
     .description = "the adapter's own subaddress",
     .group = SettingGroup::kOwnAddress,
     .command = "AT#Z",
     .kind = ValueKind::kDigits,
     .typingLimit = 19,
     .text = &AdapterSettings::ownSubaddress},
    {.name = "subaddress-check",
     .description = "off: incoming calls without a subaddress are accepted",
     .group = SettingGroup::kIncoming,
     .command = "AT$N6=",
     .kind = ValueKind::kWord,
     .words = {"on", "off"},
     .number = &AdapterSettings::subaddressCheckOff},
    {.name = "global-check",
     .description = "off: global incoming calls are accepted",
     .group = SettingGroup::kIncoming,
     .command = "AT$N5=",
     .kind = ValueKind::kWord,
     .words = {"on", "off"},
     .number = &AdapterSettings::globalCheckOff},
    {.name = "discrimination",
     .description = "discriminated incoming calls",
     .group = SettingGroup::kIncoming,
     .command = "AT$N2=",
     .kind = ValueKind::kWord,
     .words = {"off", "on", "callback-only", "normal-only"},
     .number = &AdapterSettings::discrimination},
    {.name = "caller-id",
     .description = "caller-number notification on outgoing calls",
     .group = SettingGroup::kIncoming,
     .command = "AT$N12=",
     .kind = ValueKind::kWord,
     .words = {"forbid", "permit", "subscription"},
     .number = &AdapterSettings::callerIdNotify},
    {.name = "free-callback",
     .description = "free callback",
     .group = SettingGroup::kCallback,
     .command = "AT$n10=",
     .kind = ValueKind::kWord,
     .words = {"off", "on"},
     .number = &AdapterSettings::callbackOn},
    {.name = "no-traffic-minutes",
     .description = "no-traffic monitoring time (0: no monitoring)",
     .group = SettingGroup::kLineTimers,
     .command = "AT$N9=",
     .kind = ValueKind::kNumber,
     .unit = "min",
     .minimum = 0,
     .maximum = 10,
     .number = &AdapterSettings::noTrafficMinutes},
    {.name = "forced-disconnect-hours",
     .description = "forced-disconnect timer (0: never)",
     .group = SettingGroup::kLineTimers,
     .command = "AT$N14=",
     .kind = ValueKind::kNumber,
     .unit = "h",
     .minimum = 0,
     .maximum = 10,
     .number = &AdapterSettings::dataTransferHours},
    {.name = "bod",
     .description = "throughput bandwidth on demand (multilink)",
     .group = SettingGroup::kBod,
     .command = "AT$M3=",
     .kind = ValueKind::kWord,
     .words = {"off", "on"},
     .number = &AdapterSettings::bodOn},
    {.name = "link-add-seconds",
     .description = "BOD: time over which a link addition is worked out",
     .group = SettingGroup::kBod,
     .command = "AT$M4=",
     .kind = ValueKind::kNumber,
     .unit = "s",
     .minimum = 10,
     .maximum = 60,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkAddTimeIndex},
    {.name = "link-del-seconds",
     .description = "BOD: time over which a link deletion is worked out",
     .group = SettingGroup::kBod,
     .command = "AT$M5=",
     .kind = ValueKind::kNumber,
     .unit = "s",
     .minimum = 10,
     .maximum = 60,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkDelTimeIndex},
    {.name = "link-add-percent",
     .description = "BOD: throughput at which a link is added",
     .group = SettingGroup::kBod,
     .command = "AT$M6=",
     .kind = ValueKind::kNumber,
     .unit = "%",
     .minimum = 60,
     .maximum = 90,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkAddThresholdIndex},
    {.name = "link-del-percent",
     .description = "BOD: throughput at which a link is deleted",
     .group = SettingGroup::kBod,
     .command = "AT$M7=",
     .kind = ValueKind::kNumber,
     .unit = "%",
     .minimum = 10,
     .maximum = 40,
     .step = 10,
     .operandIsStepIndex = true,
     .number = &AdapterSettings::linkDelThresholdIndex},
    {.name = "er-mode",
     .description = "ER (DTR): follow the computer's signal, always on, or watched during calls",
     .group = SettingGroup::kErMode,
     .command = "AT&D",
     .kind = ValueKind::kWord,
     .words = {"follow", "always-on", "during-call"},
     .number = &AdapterSettings::erMode},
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
constexpr const SettingSpec* FindSetting(std::string_view name) {
  const std::size_t i = SettingIndex(name);
  return i < kSettings.size() ? &kSettings[i] : nullptr;
}

// The entry named `name`; for constants taken from the table at compile time.
constexpr const SettingSpec& Setting(std::string_view name) {
  const std::size_t i = SettingIndex(name);
  return i < kSettings.size() ? kSettings[i] : throw "no such setting";
}

// A value in the user's terms: a number for kNumber, a text otherwise.
using SettingValue = std::variant<std::int64_t, std::string>;

// Why `text` does not fit a kDigits setting (digits only, at most the typing
// limit), or "" when it fits. The empty text fits: it clears the setting.
std::string DigitsProblem(const SettingSpec& spec, std::string_view text);

// The values a kNumber setting takes: "10 to 60 in steps of 10 (s)".
std::string RangeText(const SettingSpec& spec);

// Why `value` does not fit the setting, or "" when it fits.
std::string ValueProblem(const SettingSpec& spec, const SettingValue& value);

// A value as typed on a command line ("5", "on", "0312345678"), checked; on
// failure nothing, with `problem` set.
std::optional<SettingValue> ParseSettingValue(const SettingSpec& spec, std::string_view typed,
                                              std::string& problem);

// The setting's value in `settings`; nothing for a word operand that names none
// of the words (the adapter reported something the table does not know).
std::optional<SettingValue> ValueOf(const SettingSpec& spec, const AdapterSettings& settings);

// Puts a value that fits (see ValueProblem) into the operands.
void PutValue(const SettingSpec& spec, const SettingValue& value, AdapterSettings& settings);

// "5", "on", "0312345678": the value as a user types it.
std::string ValueText(const SettingValue& value);

}  // namespace ta
