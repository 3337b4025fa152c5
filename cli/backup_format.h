// The settings backup: one versioned JSON document holding every setting of
// the table and the phone book (docs/backup-format.md describes it).
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/settings_table.h"

namespace ta::cli {

inline constexpr char kBackupFormatName[] = "tactl-settings-backup";
// Version 2 names the settings as the windows do; version 1 used tactl 1.0's names.
inline constexpr int kBackupFormatVersion = 2;

// A setting as a backup holds it: every file of version `since` or later has
// it; an older file stands for `fallback` (documented in docs/backup-format.md),
// or is refused without it.
struct BackupKey {
  const SettingRow* row;
  int since = 1;
  std::optional<SettingValue> fallback;
};
// The keys of the current version: every setting of the table.
std::vector<BackupKey> CurrentBackupKeys();

// The document for `settings`. Failure 4 when the adapter reported a value the
// format cannot hold (it could not be restored), naming the setting.
nlohmann::ordered_json BackupDocument(const AdapterSettings& settings, const std::string& firmware,
                                      const std::string& created);

// The settings of a backup of any version up to the current one, checked whole
// before anything is used; a version 1 file's names and words are read as
// today's. Failure 1 naming the key's path as the file writes it
// ("/settings/no-traffic-timeout") for malformed JSON, a missing or newer
// version, an unknown or missing key, a wrong type or a value out of range.
AdapterSettings SettingsFromBackup(std::string_view text,
                                   std::span<const BackupKey> keys = CurrentBackupKeys());

// "2024-05-01T09:30:00Z": `when` in UTC, to the second.
std::string UtcTimestamp(
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace ta::cli
