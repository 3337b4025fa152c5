/*
 * Translates settings between their old and present names and words, all from one constant table.
 * RenameOldSetting goes from old to new for a name and value together, OldSettingName goes back
 * for the name alone, and OldWordsOf lists the word pairs of one setting. Names absent from the
 * table count as unchanged.
 */
#include "cli/old_setting_names.h"

#include <array>
#include <utility>

namespace ta::cli {

namespace {

using WordPairs = std::array<std::pair<std::string_view, std::string_view>, 4>;

// The array has a fixed size, so unused places hold pairs of empty views; loops over `words` must
// skip them.
struct OldName {
  std::string_view oldName;
  std::string_view name;
  WordPairs words;  // old word, today's word; none for numbers
};

// Old words without a pair here are today's as well ("off", "on", "follow").
constexpr OldName kOldNames[] = {
    {"subaddress-check", "accept-without-subaddress", {{{"on", "off"}, {"off", "on"}}}},
    {"global-check", "global-incoming", {{{"on", "refuse"}, {"off", "accept"}}}},
    {"discrimination",
     "call-discrimination",
     {{{"callback-only", "free-callback-only"}, {"normal-only", "normal-calls-only"}}}},
    {"caller-id",
     "caller-id",
     {{{"forbid", "withhold"}, {"permit", "send"}, {"subscription", "as-contracted"}}}},
    {"no-traffic-minutes", "no-traffic-timeout", {}},
    {"forced-disconnect-hours", "forced-disconnect-timer", {}},
    {"bod", "throughput-bod", {}},
    {"link-add-seconds", "add-link-sampling", {}},
    {"link-del-seconds", "drop-link-sampling", {}},
    {"link-add-percent", "add-link-threshold", {}},
    {"link-del-percent", "drop-link-threshold", {}},
    {"er-mode", "er-signal", {{{"during-call", "during-calls"}}}},
};

}  // namespace

std::optional<RenamedSetting> RenameOldSetting(std::string_view name, std::string_view value) {
  for (const OldName& old : kOldNames) {
    if (old.oldName != name) continue;
    RenamedSetting renamed{std::string(old.name), std::string(value)};
    for (const auto& [oldWord, word] : old.words) {
      // Compared with the value as given, not with `renamed.value`: for subaddress-check, "on"
      // becomes "off", and the next pair, "off" to "on", must not turn it back. The empty check
      // keeps an empty value from matching an unused pair.
      if (!oldWord.empty() && oldWord == value) renamed.value = word;
    }
    // caller-id kept its name, so only its words tell old from new: "forbid" is renamed to
    // "withhold", while "withhold" itself ends here with nothing.
    if (renamed.name == name && renamed.value == value) return std::nullopt;
    return renamed;
  }
  return std::nullopt;
}

std::vector<OldWord> OldWordsOf(std::string_view oldName) {
  std::vector<OldWord> words;
  for (const OldName& old : kOldNames) {
    if (old.oldName != oldName) continue;
    for (const auto& pair : old.words) {
      // The copied views point into string literals of the table, so they stay valid for the whole
      // run.
      if (!pair.first.empty()) words.push_back(pair);
    }
  }
  return words;
}

std::string_view OldSettingName(std::string_view name) {
  for (const OldName& old : kOldNames) {
    if (old.name == name) return old.oldName;
  }
  return name;
}

}  // namespace ta::cli
