// The settings backup: one versioned JSON document holding every setting of
// the table and the phone book (docs/backup-format.md describes it).
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/settings_table.h"

namespace ta::cli {

inline constexpr char kBackupFormatName[] = "tactl-settings-backup";
inline constexpr int kBackupFormatVersion = 1;

// The document for `settings`. Failure 4 when the adapter reported a value the
// format cannot hold (it could not be restored), naming the setting.
nlohmann::ordered_json BackupDocument(const AdapterSettings& settings, const std::string& firmware,
                                      const std::string& created);

// The settings of a backup, checked whole before anything is used. Failure 1
// naming the key's path ("/settings/no-traffic-minutes") for malformed JSON, a
// missing or newer version, an unknown key, a wrong type or a value out of range.
AdapterSettings SettingsFromBackup(std::string_view text);

// "2024-05-01T09:30:00Z": `when` in UTC, to the second.
std::string UtcTimestamp(
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace ta::cli
