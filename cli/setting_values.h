// Values of the settings table as users type and read them: "5 min", "on",
// "0312345678", checked against the table with the reason when they do not fit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/settings_table.h"

namespace ta::cli {

// Why `text` does not fit a kDigits setting (digits only, at most the typing
// limit), or "" when it fits. The empty text fits: it clears the setting.
std::string DigitsProblem(const SettingRow& row, std::string_view text);

// The values a kNumber setting takes: "0 to 10 min", "10 to 60 s in steps of 10".
std::string RangeText(const SettingRow& row);

// "off or on", "withhold, send or as-contracted": the words of a kWord setting.
std::string WordList(const SettingRow& row);
// The same for any words.
std::string WordList(const std::vector<std::string_view>& words);

// Why `value` does not fit the setting, or "" when it fits.
std::string ValueProblem(const SettingRow& row, const SettingValue& value);

// A value as typed on a command line, checked: a number alone or with its unit
// as show prints it ("5", "5 min", "5min", "70 %", "70%"), a word, digits. On
// failure nothing, with `problem` set.
std::optional<SettingValue> ParseSettingValue(const SettingRow& row, std::string_view typed,
                                              std::string& problem);

// "5", "on", "0312345678": the value as a user types it.
std::string ValueText(const SettingValue& value);

// "5 min", "70 %", "on": the value as show prints it.
std::string ValueWithUnit(const SettingRow& row, const SettingValue& value);

}  // namespace ta::cli
