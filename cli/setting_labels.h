// What the windows call each setting, and which window shows it, so that
// tactl's lists read like the dialogs (in English or Japanese).
#pragma once

#include <string>

#include "commands/settings_table.h"

namespace ta::cli {

enum class SettingsWindow { kCallSettings, kPhoneBook, kAdvanced };
inline constexpr SettingsWindow kSettingsWindows[] = {
    SettingsWindow::kCallSettings, SettingsWindow::kPhoneBook, SettingsWindow::kAdvanced};

// The window whose "Write" button sends the group.
SettingsWindow WindowOf(SettingGroup group);

// The window's title, translated: "Call Settings", "Phone Book", "Advanced".
std::string WindowTitle(SettingsWindow window);

// The setting's label in its window, translated: "No-traffic timeout".
std::string SettingLabel(const SettingRow& row);

// A word on what a number means where the window says it: "0: no timeout"; "" for none.
std::string SettingHint(const SettingRow& row);

}  // namespace ta::cli
