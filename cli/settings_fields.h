// The settings as results: show, set and the backup build their settings and
// phone book from these, so that each value is converted once.
#pragma once

#include <optional>

#include "cli/result.h"
#include "commands/settings_table.h"

namespace ta::cli {

// One setting: the key, its value (a number for a number, a word or digits
// otherwise; null when the adapter reported something the table does not
// know), with its unit and the window's label for text.
Field SettingField(const SettingRow& row, const std::optional<SettingValue>& value);

// {"settings": {key: value…}}: every setting of the table, under headings of
// the windows that show them in text.
Field SettingsField(const AdapterSettings& settings);

// {"phonebook": [{"number", "subaddress"} x 10]}: "0  0312345678/12" lines in text.
Field PhoneBookField(const AdapterSettings& settings);

}  // namespace ta::cli
