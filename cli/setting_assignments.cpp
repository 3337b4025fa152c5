/*
 * Turns KEY=VALUE arguments into table entries with checked values, and builds the help text that
 * lists what may be typed. Each argument goes through the same steps in order: split, translation
 * of old names, table lookup, check for repeats, parsing of the value. The first argument that
 * fails a step throws, so a caller gets the full list or a Failure, not a part of it.
 */
#include "cli/setting_assignments.h"

#include <algorithm>

#include "cli/failure.h"
#include "cli/old_setting_names.h"
#include "cli/printable_text.h"
#include "cli/setting_labels.h"
#include "cli/setting_values.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

constexpr std::size_t kKeyColumn = 29;

std::string KnownNames() {
  std::string names;
  for (const SettingSpec& spec : kSettings) {
    if (!names.empty()) names += ", ";
    names += spec.name;
  }
  return names;
}

// Words are joined with "|" ("off|on") here, unlike the prose of WordList. A number shows its
// range, and its hint in brackets if it has one: "0 to 10 min (0: no timeout)".
std::string Accepted(const SettingSpec& spec) {
  switch (spec.kind) {
    case ValueKind::kDigits:
      return Tr("digits, at most %1", spec.typingLimit);
    case ValueKind::kNumber: {
      const std::string hint = SettingHint(spec);
      return hint.empty() ? RangeText(spec) : Tr("%1 (%2)", RangeText(spec), hint);
    }
    case ValueKind::kWord: {
      std::string words;
      for (int i = 0; i < spec.WordCount(); ++i) {
        if (i > 0) words += "|";
        words += spec.words[static_cast<std::size_t>(i)];
      }
      return words;
    }
  }
  return {};
}

}  // namespace

std::vector<SettingAssignment> ParseAssignments(const std::vector<std::string>& arguments,
                                                std::vector<std::string>& notes) {
  std::vector<SettingAssignment> assignments;
  for (const std::string& argument : arguments) {
    // Only the first "=" splits: "a=b=c" is key "a" with value "b=c". An empty value passes here
    // and is judged by ParseSettingValue.
    const auto equals = argument.find('=');
    if (equals == std::string::npos) {
      throw Failure(kExitUsage, Tr("\"%1\" is not KEY=VALUE", PrintableText(argument)));
    }
    std::string key = argument.substr(0, equals);
    std::string typed = argument.substr(equals + 1);
    // Must come before the lookup and the check for repeats, so that an old name and its present
    // one together count as the same setting given twice. The note is made first, while key and
    // typed still hold the old spelling.
    if (const auto renamed = RenameOldSetting(key, typed)) {
      notes.push_back(Tr("%1=%2 is %3=%4 now; the old name is accepted until the next release", key,
                         PrintableText(typed), renamed->name, PrintableText(renamed->value)));
      key = renamed->name;
      typed = renamed->value;
    }
    const SettingSpec* spec = FindSetting(key);
    if (!spec) {
      throw Failure(kExitUsage,
                    Tr("unknown setting \"%1\"; known: %2", PrintableText(key), KnownNames()), key);
    }
    if (std::any_of(assignments.begin(), assignments.end(),
                    [spec](const SettingAssignment& a) { return a.spec == spec; })) {
      throw Failure(kExitUsage, Tr("%1 is given twice", key), key);
    }
    std::string problem;
    const auto value = ParseSettingValue(*spec, typed, problem);
    if (!value) throw Failure(kExitUsage, key + ": " + problem, key);
    assignments.push_back({spec, *value});
  }
  return assignments;
}

std::string SettingsHelp() {
  std::string help = _("Settings (KEY=VALUE), by the window that shows them:") + "\n";
  for (const SettingsWindow window : kSettingsWindows) {
    if (window == SettingsWindow::kPhoneBook) continue;
    help += " " + WindowTitle(window) + "\n";
    for (const SettingSpec& spec : kSettings) {
      if (WindowOf(spec.group) != window) continue;
      std::string line = "  " + std::string(spec.name);
      // The maximum keeps resize from cutting a long name: a line of 30 characters grows to 32,
      // one of 13 to 29.
      line.resize(std::max(line.size() + 2, kKeyColumn), ' ');
      help += line + Accepted(spec) + "\n";
    }
  }
  help += _("Numbers may carry the unit that show prints: 5, 5min, \"5 min\".") + "\n";
  return help;
}

}  // namespace ta::cli
