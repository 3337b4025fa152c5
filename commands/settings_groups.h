// Reading and writing the settings of the table a group at a time, through the
// same operations the dialogs call, so that the bytes on the line are theirs.
#pragma once

#include <optional>
#include <string_view>

#include "commands/settings_table.h"

namespace ta {

// Runs the group's query operation(s) into `settings`.
void ReadSettingGroup(SettingGroup group, AdapterSettings& settings);
// Runs the group's set operation with the operands in `settings`.
void WriteSettingGroup(SettingGroup group, const AdapterSettings& settings);

// A setting as its group's query lists it: the table's entry; for the phone
// book kPhoneBookNumber and the entry.
struct ListedSetting {
  const SettingRow* row = nullptr;
  int phoneBookEntry = -1;
};

// The first of `group`'s settings, in the order its query lists them, whose
// line `reply` (the answer to that query) does not hold whole, its key and the
// CR that ends it; none when every one came. Names what an answer cut short
// left out: for an empty reply, the group's first.
std::optional<ListedSetting> FirstSettingNotListed(SettingGroup group, std::string_view reply);

}  // namespace ta
