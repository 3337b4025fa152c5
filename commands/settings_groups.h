// Reading and writing the settings of the table a group at a time, through the
// same operations the dialogs call, so that the bytes on the line are theirs.
#pragma once

#include "commands/settings_table.h"

namespace ta {

// Runs the group's query operation(s) into `settings`.
void ReadSettingGroup(SettingGroup group, AdapterSettings& settings);
// Runs the group's set operation with the operands in `settings`.
void WriteSettingGroup(SettingGroup group, const AdapterSettings& settings);

}  // namespace ta
