// What a write of settings that stopped short had done, setting by setting,
// for the message that ends it (an adapter gone silent, a Ctrl-C).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/exchange_log.h"
#include "commands/settings_table.h"

namespace ta::cli {

// "phone book entry 3", in the user's language.
std::string PhoneBookEntryName(std::size_t entry);

// The settings a command line writes ("no-traffic-timeout"; "own-address" and
// "own-subaddress"; "phone book entry 3"); none for any other line.
std::vector<std::string> SettingsOfCommandLine(std::string_view commandLine);

// Every setting `groups` write, in the order they are written.
std::vector<std::string> SettingsOfGroups(std::span<const SettingGroup> groups);

struct WriteProgress {
  std::vector<std::string> written;     // acknowledged
  std::vector<std::string> refused;     // answered ERROR
  std::vector<std::string> unanswered;  // sent, and then the adapter said nothing
  std::vector<std::string> cutShort;    // sent, and its answer stopped before a result
  std::vector<std::string> unknown;     // sent whole, and Ctrl-C came before the answer
  std::vector<std::string> notWritten;  // never sent, or not all of its line
};

// Sorts the settings of `groups` by what `exchanges`, the log of writing them,
// says; a setting with no exchange was not written.
WriteProgress ProgressOfWrite(std::span<const Exchange> exchanges,
                              std::span<const SettingGroup> groups);

// "\n  written: a, b\n  not written: c" — one line for each list that is not empty.
std::string ProgressLines(const WriteProgress& progress);

}  // namespace ta::cli
