// Reading, writing and verifying the adapter's settings for show, set,
// phonebook, backup and restore: the command set's operations, with the
// outcome of every exchange checked.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/output.h"
#include "commands/settings_table.h"

namespace ta::cli {

// Reads `groups` into `settings`; Failure 3 at the first query that goes
// unanswered (nothing more is asked), 4 when one is refused.
void ReadSettings(std::span<const SettingGroup> groups, AdapterSettings& settings);
AdapterSettings ReadAllSettingsChecked();

struct Difference {
  std::string setting;  // "no-traffic-timeout", "phone book entry 3"
  std::string wanted;
  std::string found;
};
// The settings of `groups` whose values differ between the two.
std::vector<Difference> CompareSettings(const AdapterSettings& wanted, const AdapterSettings& found,
                                        std::span<const SettingGroup> groups);

// Writes `groups` of `target`, then reads them back. Failure 3 naming the
// setting being written when the adapter stops answering, at once, with what
// was and was not written; Failure 130 the same way on Ctrl-C (see
// InterruptibleWrites); Failure 4 listing every setting that was refused or
// reads back different.
void WriteAndVerify(const AdapterSettings& target, std::span<const SettingGroup> groups,
                    const Output& output);

// Sends the store command; Failure 3 or 4 unless the adapter acknowledges it,
// 130 when Ctrl-C cut its wait short.
void StoreChecked();

// The command lines WriteAndVerify would write, each with its CR, without
// touching the port: the operations run against a stand-in that acknowledges.
std::vector<std::string> CommandLinesFor(const AdapterSettings& target,
                                         std::span<const SettingGroup> groups);

// "0312345678/12": a phone book entry or own address as users see it.
std::string NumberText(const std::string& number, const std::string& subaddress);

}  // namespace ta::cli
