// The settings as show prints them: a text table, or JSON in the shape of a
// backup's "settings" and "phonebook" members.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "commands/settings_table.h"

namespace ta::cli {

// {"settings": {name: value...}, "phonebook": [{"number", "subaddress"} x 10]};
// a value the table does not know is null.
nlohmann::ordered_json SettingsJson(const AdapterSettings& settings);

// One line per setting ("  no-traffic-timeout   5 min   No-traffic timeout"), by window, then the
// phone book.
std::string SettingsText(const AdapterSettings& settings);

// "0  0312345678/12" lines for the phone book.
std::string PhoneBookText(const AdapterSettings& settings);

}  // namespace ta::cli
