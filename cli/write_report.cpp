/*
 * Turns the log of a settings write into a report of what became of each setting. Each exchange's
 * command line is mapped back to setting names, which go into the list for that exchange's
 * outcome. Names expected from the groups but found in no exchange then count as not written, and
 * the lists are printed as indented lines. A name is held by at most one list, and the first
 * exchange that mentions it decides which.
 */
#include "cli/write_report.h"

#include <algorithm>
#include <tuple>

#include "cli/translation.h"

namespace ta::cli {

namespace {

constexpr std::size_t kPhoneBookEntries = std::tuple_size_v<PhoneBookTexts>;

// Searches all six lists, since a setting that already has an outcome under any heading must not
// get a second one.
bool Listed(const WriteProgress& progress, const std::string& setting) {
  for (const auto* list : {&progress.written, &progress.refused, &progress.unanswered,
                           &progress.cutShort, &progress.unknown, &progress.notWritten}) {
    if (std::find(list->begin(), list->end(), setting) != list->end()) return true;
  }
  return false;
}

void AddLine(std::string& text, const std::string& label,
             const std::vector<std::string>& settings) {
  // An empty list adds nothing, not even its label, so a report without entries is an empty
  // string.
  if (settings.empty()) return;
  // The line break comes first, so the result can be appended directly to a message that has no
  // line end of its own.
  text += "\n  ";
  text += label;
  text += ": ";
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (i > 0) text += ", ";
    text += settings[i];
  }
}

}  // namespace

std::string PhoneBookEntryName(std::size_t entry) {
  return Tr("phone book entry %1", entry);
}

std::vector<std::string> SettingsOfCommandLine(std::string_view commandLine) {
  const std::string_view phoneBook = kPhoneBookNumber.command;
  // The size check comes before the character after the prefix is read. A line without a digit
  // there falls through to the table.
  if (commandLine.starts_with(phoneBook) && commandLine.size() > phoneBook.size()) {
    const char digit = commandLine[phoneBook.size()];
    // One digit is enough for entries 0 to 9: '3' - '0' gives entry 3.
    if (digit >= '0' && digit <= '9')
      return {PhoneBookEntryName(static_cast<std::size_t>(digit - '0'))};
  }
  std::vector<std::string> settings;
  for (const SettingRow& row : kSettings) {
    // No early exit here: one command can carry several settings, as with the own address and its
    // subaddress.
    if (commandLine.starts_with(row.command)) settings.emplace_back(row.name);
  }
  return settings;
}

std::vector<std::string> SettingsOfGroups(std::span<const SettingGroup> groups) {
  std::vector<std::string> settings;
  for (const SettingGroup group : groups) {
    for (const SettingRow& row : kSettings) {
      if (row.group == group) settings.emplace_back(row.name);
    }
    // Phone book entries are numbered rather than taken from table rows, so their names are
    // generated here.
    if (group == SettingGroup::kPhoneBook) {
      for (std::size_t entry = 0; entry < kPhoneBookEntries; ++entry) {
        settings.push_back(PhoneBookEntryName(entry));
      }
    }
  }
  return settings;
}

WriteProgress ProgressOfWrite(std::span<const Exchange> exchanges,
                              std::span<const SettingGroup> groups) {
  WriteProgress progress;
  for (const Exchange& exchange : exchanges) {
    std::vector<std::string>* list = &progress.refused;
    switch (exchange.outcome) {
      case ExchangeOutcome::kAcknowledged:
        list = &progress.written;
        break;
      case ExchangeOutcome::kRefused:
        break;
      case ExchangeOutcome::kNoAnswer:
      case ExchangeOutcome::kDeviceGone:
        list = &progress.unanswered;
        break;
      case ExchangeOutcome::kUnacknowledged:
        list = &progress.cutShort;
        break;
      case ExchangeOutcome::kInterrupted:
        list = &progress.unknown;
        break;
      case ExchangeOutcome::kNotSent:
        list = &progress.notWritten;
        break;
    }
    for (std::string& setting : SettingsOfCommandLine(exchange.commandLine)) {
      // Moved only when it is new; an acknowledged setting that is refused later stays under
      // written.
      if (!Listed(progress, setting)) list->push_back(std::move(setting));
    }
  }
  // This pass must come last. It also catches a line interrupted before its CR, which
  // SendCommandLine does not record at all.
  for (std::string& setting : SettingsOfGroups(groups)) {
    if (!Listed(progress, setting)) progress.notWritten.push_back(std::move(setting));
  }
  return progress;
}

std::string ProgressLines(const WriteProgress& progress) {
  std::string text;
  AddLine(text, _("written"), progress.written);
  AddLine(text, _("refused"), progress.refused);
  AddLine(text, _("no answer"), progress.unanswered);
  AddLine(text, _("answer cut short"), progress.cutShort);
  AddLine(text, _("sent, answer unknown"), progress.unknown);
  AddLine(text, _("not written"), progress.notWritten);
  return text;
}

}  // namespace ta::cli
