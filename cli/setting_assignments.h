// "KEY=VALUE" arguments of tactl set, checked against the settings table
// before anything is sent.
#pragma once

#include <string>
#include <vector>

#include "commands/settings_table.h"

namespace ta::cli {

struct SettingAssignment {
  const SettingSpec* spec;
  SettingValue value;
};

// Every argument checked; Failure 1 naming the first bad one (unknown key,
// value out of range or of the wrong form, a key given twice, no "=").
std::vector<SettingAssignment> ParseAssignments(const std::vector<std::string>& arguments);

// The keys tactl set knows, with their ranges or words, for help texts.
std::string SettingsHelp();

}  // namespace ta::cli
