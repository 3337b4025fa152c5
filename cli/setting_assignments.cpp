/*
 * Turns KEY=VALUE arguments into checked pairs of table row and value, and writes the help text
 * from the same table. Each argument is split, translated from an old name or word if need be,
 * looked up, tested for repetition and only then parsed, so the later steps see today's names
 * alone. The first problem throws a Failure and no assignments are returned; notes about old names
 * gathered until then stay in the caller's vector.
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
  for (const SettingRow& row : kSettings) {
    if (!names.empty()) names += ", ";
    names += row.name;
  }
  return names;
}

std::string Accepted(const SettingRow& row) {
  switch (row.kind) {
    case ValueKind::kDigits:
      return Tr("digits, at most %1", row.typingLimit);
    case ValueKind::kNumber: {
      const std::string hint = SettingHint(row);
      return hint.empty() ? RangeText(row) : Tr("%1 (%2)", RangeText(row), hint);
    }
    case ValueKind::kWord: {
      std::string words;
      for (int i = 0; i < row.WordCount(); ++i) {
        if (i > 0) words += "|";
        words += row.words[static_cast<std::size_t>(i)];
      }
      return words;
    }
  }
  return {};
}

// Why a value given under an old name does not fit, in the words of that name,
// and what became of the name: subaddress-check=on still means what it meant,
// which accept-without-subaddress says the other way round.
std::string OldNameProblem(const std::string& oldName, const SettingRow& row,
                           const std::string& problem) {
  // Pairs of an old word and today's word for it. Without any, or for a setting that takes no
  // words, the problem text fits the old name as it is and only the new name is added.
  const std::vector<OldWord> changed = OldWordsOf(oldName);
  if (row.kind != ValueKind::kWord || changed.empty()) {
    return Tr("%1: %2 (%1 is %3 now)", oldName, problem, row.name);
  }
  const auto begin = row.words.begin();
  const auto end = begin + row.WordCount();
  std::vector<std::string_view> oldWords;
  std::string meanings;
  // Inverted: every old word is another of today's words.
  bool inverted = true;
  for (auto word = begin; word != end; ++word) {
    // Starts as today's word and is replaced if an old one stood for it, so oldWords lists what
    // the old name accepted, in the table's order.
    std::string_view old = *word;
    for (const auto& [oldWord, today] : changed) {
      if (today == *word) old = oldWord;
    }
    oldWords.push_back(old);
    // Stays true only if each old word differs from today's and is itself one of today's words, as
    // when on and off trade places. An old "on" that is now "refuse" is a mere renaming if "on" is
    // no longer a word of the setting.
    inverted = inverted && old != *word && std::find(begin, end, old) != end;
    if (old == *word) continue;
    meanings +=
        (meanings.empty() ? "" : ", ") + Tr("%1=%2 is %3=%4", oldName, old, row.name, *word);
  }
  return inverted ? Tr("%1: must be %2; %1 is %3 now, with its meaning inverted: %4", oldName,
                       WordList(oldWords), row.name, meanings)
                  : Tr("%1: must be %2; %1 is %3 now: %4", oldName, WordList(oldWords), row.name,
                       meanings);
}

}  // namespace

std::vector<SettingAssignment> ParseAssignments(const std::vector<std::string>& arguments,
                                                std::vector<std::string>& notes) {
  std::vector<SettingAssignment> assignments;
  for (const std::string& argument : arguments) {
    // The first "=" splits, so a value may hold more of them: a=b=c is key a with value b=c.
    const auto equals = argument.find('=');
    if (equals == std::string::npos) {
      throw Failure(kExitUsage, Tr("\"%1\" is not KEY=VALUE", OutsideExcerpt(argument)));
    }
    // Kept as typed, because key is overwritten below and a bad value is reported under the name
    // the user gave.
    const std::string typedKey = argument.substr(0, equals);
    std::string key = typedKey;
    std::string typed = argument.substr(equals + 1);
    const auto renamed = RenameOldSetting(key, typed);
    if (renamed) {
      // Must be built before key and typed take the new values.
      const std::string was = OutsideExcerpt(key + "=" + typed);
      const std::string is = OutsideExcerpt(renamed->name + "=" + renamed->value);
      notes.push_back(
          renamed->name == key
              ? Tr("%1 is %2 now; the old word is accepted until the next release", was, is)
              : Tr("%1 is %2 now; the old name is accepted until the next release", was, is));
      key = renamed->name;
      typed = renamed->value;
    }
    const SettingRow* row = FindSetting(key);
    if (!row) {
      throw Failure(kExitUsage,
                    Tr("unknown setting \"%1\"; known: %2", OutsideExcerpt(key), KnownNames()),
                    key);
    }
    // Rows are compared, not names, and after the renaming, so an old name and today's name for
    // one setting count as given twice.
    if (std::any_of(assignments.begin(), assignments.end(),
                    [row](const SettingAssignment& a) { return a.row == row; })) {
      throw Failure(kExitUsage, Tr("%1 is given twice", key), key);
    }
    std::string problem;
    const auto value = ParseSettingValue(*row, typed, problem);
    if (!value) {
      // An old word under a name that has not changed gets the plain message; OldNameProblem is
      // for a changed name.
      const bool oldName = renamed && renamed->name != typedKey;
      throw Failure(kExitUsage,
                    oldName ? OldNameProblem(typedKey, *row, problem) : key + ": " + problem, key);
    }
    assignments.push_back({row, *value});
  }
  return assignments;
}

std::string SettingsHelp() {
  std::string help = _("Settings (KEY=VALUE), by the window that shows them:") + "\n";
  for (const SettingsWindow window : kSettingsWindows) {
    // The phone book has no heading here, and as each row is printed only under its own window,
    // its settings do not appear either.
    if (window == SettingsWindow::kPhoneBook) continue;
    help += " " + WindowTitle(window) + "\n";
    for (const SettingRow& row : kSettings) {
      if (WindowOf(row.group) != window) continue;
      std::string line = "  " + std::string(row.name);
      // Pads to column 29, but always leaves two spaces: "  er-signal" grows from 11 to 29
      // characters, while a line of 28 would become 30.
      line.resize(std::max(line.size() + 2, kKeyColumn), ' ');
      help += line + Accepted(row) + "\n";
    }
  }
  help += _("Numbers may carry the unit that show prints: 5, 5min, \"5 min\".") + "\n";
  return help;
}

}  // namespace ta::cli
