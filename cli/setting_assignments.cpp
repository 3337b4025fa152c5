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

// Why a value given under an old name does not fit, in the words of that name,
// and what became of the name: subaddress-check=on still means what it meant,
// which accept-without-subaddress says the other way round.
std::string OldNameProblem(const std::string& oldName, const SettingSpec& spec,
                           const std::string& problem) {
  const std::vector<OldWord> changed = OldWordsOf(oldName);
  if (spec.kind != ValueKind::kWord || changed.empty()) {
    return Tr("%1: %2 (%1 is %3 now)", oldName, problem, spec.name);
  }
  const auto begin = spec.words.begin();
  const auto end = begin + spec.WordCount();
  std::vector<std::string_view> oldWords;
  std::string meanings;
  // Inverted: every old word is another of today's words.
  bool inverted = true;
  for (auto word = begin; word != end; ++word) {
    std::string_view old = *word;
    for (const auto& [oldWord, today] : changed) {
      if (today == *word) old = oldWord;
    }
    oldWords.push_back(old);
    inverted = inverted && old != *word && std::find(begin, end, old) != end;
    if (old == *word) continue;
    meanings +=
        (meanings.empty() ? "" : ", ") + Tr("%1=%2 is %3=%4", oldName, old, spec.name, *word);
  }
  return inverted ? Tr("%1: must be %2; %1 is %3 now, with its meaning inverted: %4", oldName,
                       WordList(oldWords), spec.name, meanings)
                  : Tr("%1: must be %2; %1 is %3 now: %4", oldName, WordList(oldWords), spec.name,
                       meanings);
}

}  // namespace

std::vector<SettingAssignment> ParseAssignments(const std::vector<std::string>& arguments,
                                                std::vector<std::string>& notes) {
  std::vector<SettingAssignment> assignments;
  for (const std::string& argument : arguments) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos) {
      throw Failure(kExitUsage, Tr("\"%1\" is not KEY=VALUE", OutsideExcerpt(argument)));
    }
    const std::string typedKey = argument.substr(0, equals);
    std::string key = typedKey;
    std::string typed = argument.substr(equals + 1);
    const auto renamed = RenameOldSetting(key, typed);
    if (renamed) {
      const std::string was = OutsideExcerpt(key + "=" + typed);
      const std::string is = OutsideExcerpt(renamed->name + "=" + renamed->value);
      notes.push_back(
          renamed->name == key
              ? Tr("%1 is %2 now; the old word is accepted until the next release", was, is)
              : Tr("%1 is %2 now; the old name is accepted until the next release", was, is));
      key = renamed->name;
      typed = renamed->value;
    }
    const SettingSpec* spec = FindSetting(key);
    if (!spec) {
      throw Failure(kExitUsage,
                    Tr("unknown setting \"%1\"; known: %2", OutsideExcerpt(key), KnownNames()),
                    key);
    }
    if (std::any_of(assignments.begin(), assignments.end(),
                    [spec](const SettingAssignment& a) { return a.spec == spec; })) {
      throw Failure(kExitUsage, Tr("%1 is given twice", key), key);
    }
    std::string problem;
    const auto value = ParseSettingValue(*spec, typed, problem);
    if (!value) {
      const bool oldName = renamed && renamed->name != typedKey;
      throw Failure(kExitUsage,
                    oldName ? OldNameProblem(typedKey, *spec, problem) : key + ": " + problem, key);
    }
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
      line.resize(std::max(line.size() + 2, kKeyColumn), ' ');
      help += line + Accepted(spec) + "\n";
    }
  }
  help += _("Numbers may carry the unit that show prints: 5, 5min, \"5 min\".") + "\n";
  return help;
}

}  // namespace ta::cli
