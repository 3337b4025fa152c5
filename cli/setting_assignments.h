// "KEY=VALUE" arguments of tactl set, checked against the settings table
// before anything is sent.
#pragma once

#include <string>
#include <vector>

#include "commands/settings_table.h"

namespace ta::cli {

struct SettingAssignment {
  const SettingRow* row;
  SettingValue value;
};

// Every argument checked; Failure 1 naming the first bad one (unknown key,
// value out of range or of the wrong form, a key given twice, no "=").
// An old name or word (global-check=on) is taken as today's (global-incoming=
// refuse), with a line for `notes` that says so.
std::vector<SettingAssignment> ParseAssignments(const std::vector<std::string>& arguments,
                                                std::vector<std::string>& notes);

// The keys tactl set knows, by window, with their values, for help texts.
std::string SettingsHelp();

}  // namespace ta::cli
