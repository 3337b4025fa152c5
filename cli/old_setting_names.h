// The names tactl 1.0 gave settings and their words, some of which meant the
// opposite of the window ("global-check=on" is "Refuse"). set accepts them for
// one release with a note; version 1 backups hold them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ta::cli {

struct RenamedSetting {
  std::string name;   // today's name: "global-incoming"
  std::string value;  // the value in today's words: "refuse"; a number stays as typed
};

// Today's name and value for an old name or an old word; nothing when `name`
// and `value` are today's already (or unknown, for the caller to refuse).
std::optional<RenamedSetting> RenameOldSetting(std::string_view name, std::string_view value);

// The name tactl 1.0 (and version 1 of the backup format) gave the setting
// named `name` today; `name` itself where it has not changed.
std::string_view OldSettingName(std::string_view name);

// The old word for each word of today that changed, for the old name
// `oldName`: {"on", "off"} for subaddress-check, whose "on" is today's "off".
using OldWord = std::pair<std::string_view, std::string_view>;  // old word, today's word
std::vector<OldWord> OldWordsOf(std::string_view oldName);

}  // namespace ta::cli
