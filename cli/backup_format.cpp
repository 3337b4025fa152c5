/*
 * Turns adapter settings into a backup document and a backup text back into settings. Writing
 * checks the settings and the phone book first, then builds the document in one go. Reading
 * narrows step by step: encoding, NUL bytes, structure, parsing, top-level keys, format and
 * version, then settings and phone book, each step relying on those before it. A value that does
 * not fit ends the work with a thrown Failure, so a caller gets complete settings or none. The
 * file's version decides which key names and value wordings are expected.
 */
#include "cli/backup_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>

#include "cli/failure.h"
#include "cli/json_structure.h"
#include "cli/old_setting_names.h"
#include "cli/printable_text.h"
#include "cli/setting_values.h"
#include "cli/settings_fields.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

using json = nlohmann::ordered_json;

// Taken from the array type, so the checks, the loops and the message on a wrong count follow when
// its size changes.
constexpr std::size_t kPhoneBookEntries = std::tuple_size_v<PhoneBookTexts>;

// UTF-16 by its byte order mark, or by a NUL beside the first character (ASCII in UTF-16).
bool IsUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  // Exactly one of the two bytes may be NUL: "{" then NUL is little endian, NUL then "{" big
  // endian. Two NULs fall through to the NUL check in SettingsFromBackup.
  return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

// Every refusal of a backup being read goes through here. An empty path means the document as a
// whole and is shown as "/". Since it never returns, callers need no return or else after it.
[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
  const std::string where = path.empty() ? std::string("/") : path;
  throw Failure(kExitUsage, Tr("backup %1: %2", where, problem), PlainMessage(where));
}

// A value as the document writes it, for messages: a number read as floating
// point keeps its own text ("1e3"), anything else is written again.
std::string AsWritten(const json& value, const std::string& path,
                      const std::map<std::string, std::string>& numbersAsWritten) {
  if (value.is_number_float()) {
    if (const auto found = numbersAsWritten.find(PlainMessage(path));
        found != numbersAsWritten.end()) {
      return found->second;
    }
  }
  // The replace handler puts a substitute for invalid UTF-8; the default one would throw from
  // within the making of an error message.
  return OutsideExcerpt(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A whole number of a kNumber setting; Failure 1 naming the value as written
// when it is none or lies outside the setting's range.
std::int64_t CheckedWholeNumber(const json& value, const std::string& path, const SettingRow& row,
                                const std::map<std::string, std::string>& numbersAsWritten) {
  const std::string written = AsWritten(value, path, numbersAsWritten);
  // The parser stores 5 as unsigned and -5 as signed, so both kinds are handled. Only what cannot
  // be held in 64 signed bits is refused here, from 9223372036854775808 up; the setting's own
  // range is left to ValueProblem in ReadSettingsObject.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      Refuse(path, Tr("%1 is outside %2", written, RangeText(row)));
    }
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    // Digits alone: a whole number too large for the reader, which it took as a fraction.
    const bool whole = written.find_first_of(".eE") == std::string::npos;
    // 18446744073709551616 no longer fits 64 bits and arrives as floating point, yet is reported
    // as out of range. "1e3" and "5.0" are refused as not whole, whatever their value.
    Refuse(path, whole ? Tr("%1 is outside %2", written, RangeText(row))
                       : Tr("%1 is not a whole number; %2", written, RangeText(row)));
  }
  Refuse(path, Tr("must be a whole number, %1", RangeText(row)));
}

// Has to come before keys are looked at: items() on a list hands out its indexes as keys, and
// find() on one finds nothing, so the messages would mislead.
void RequireObject(const json& value, const std::string& path) {
  if (!value.is_object()) Refuse(path, _("must be an object"));
}

// Every key of `object` must be one of `known`.
template <typename IsKnown>
void RefuseUnknownKeys(const json& object, const std::string& path, IsKnown isKnown) {
  for (const auto& [key, value] : object.items()) {
    if (!isKnown(key)) Refuse(path + "/" + OutsideExcerpt(key), _("unknown key"));
  }
}

// The reference points into `object` and is good only as long as the document lives unchanged.
const json& Member(const json& object, const std::string& path, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) Refuse(path + "/" + key, _("missing"));
  return *found;
}

std::string CheckedDigits(const json& object, const std::string& path, const char* key,
                          const SettingRow& row) {
  const json& value = Member(object, path, key);
  if (!value.is_string()) Refuse(path + "/" + key, _("must be a text of digits"));
  const std::string text = value.get<std::string>();
  if (const std::string problem = DigitsProblem(row, text); !problem.empty()) {
    Refuse(path + "/" + key, Tr("\"%1\" %2", OutsideExcerpt(text), problem));
  }
  return text;
}

// The key of `row` in a file of `version`, and the value the file holds
// there in today's words.
std::string KeyInVersion(const SettingRow& row, std::uint64_t version) {
  // Translates the key alone; version 1 values are translated in ReadSettingsObject.
  return std::string(version == 1 ? OldSettingName(row.name) : row.name);
}

// Works in two passes: the first refuses names that no key in `keys` has in this version, the
// second goes through `keys` and takes each value from the file or its fallback. The order of
// members in the file therefore does not matter. `into` may be partly filled when a Failure is
// thrown.
void ReadSettingsObject(const json& settings, std::uint64_t version,
                        std::span<const BackupKey> keys,
                        const std::map<std::string, std::string>& numbersAsWritten,
                        AdapterSettings& into) {
  const std::string path = "/settings";
  RequireObject(settings, path);
  for (const auto& item : settings.items()) {
    // A plain reference, not a structured binding: clang 14 cannot capture one in a lambda.
    const std::string& name = item.key();
    const bool known = std::any_of(keys.begin(), keys.end(), [&](const BackupKey& key) {
      return KeyInVersion(*key.row, version) == name;
    });
    if (known) continue;
    const std::string at = path + "/" + OutsideExcerpt(name);
    // A version 1 name in a newer file: an edit by hand, most likely.
    if (const auto renamed = RenameOldSetting(name, ""); renamed && version > 1) {
      Refuse(at, Tr("unknown key; since version 2 it is %1", renamed->name));
    }
    Refuse(at, _("unknown key"));
  }
  for (const BackupKey& key : keys) {
    const SettingRow& row = *key.row;
    const std::string name = KeyInVersion(row, version);
    const std::string at = path + "/" + OutsideExcerpt(name);
    const auto found = settings.find(name);
    if (found == settings.end()) {
      // A key with since 3 and a fallback may be absent from a version 2 file and then takes the
      // fallback; a version 3 file without it is refused. A key without a fallback is required in
      // every version.
      if (version >= static_cast<std::uint64_t>(key.since) || !key.fallback)
        Refuse(at, _("missing"));
      PutValue(row, *key.fallback, into);
      continue;
    }
    const json& value = *found;
    SettingValue typed;
    if (row.kind == ValueKind::kNumber) {
      typed = CheckedWholeNumber(value, at, row, numbersAsWritten);
    } else {
      if (!value.is_string()) Refuse(at, _("must be a text"));
      std::string text = value.get<std::string>();
      // Version 1 words some settings in the adapter's sense: "global-check": "on" is "refuse".
      if (version == 1) {
        // Needs the old name, which `name` still is in version 1, and must run before
        // ValueProblem, which judges the value in today's words. Text without a translation stays
        // as it is.
        if (const auto renamed = RenameOldSetting(name, text)) text = renamed->value;
      }
      typed = std::move(text);
    }
    if (const std::string problem = ValueProblem(row, typed); !problem.empty()) {
      Refuse(at, row.kind == ValueKind::kDigits
                     ? Tr("\"%1\" %2", OutsideExcerpt(ValueText(typed)), problem)
                     : problem);
    }
    PutValue(row, typed, into);
  }
}

// Entries keep their place: item i of the list fills index i of both arrays, and messages count
// from 0, as in /phonebook/0.
void ReadPhoneBook(const json& book, AdapterSettings& into) {
  const std::string path = "/phonebook";
  if (!book.is_array() || book.size() != kPhoneBookEntries) {
    Refuse(path, Tr("must be a list of exactly %1 entries", kPhoneBookEntries));
  }
  for (std::size_t i = 0; i < kPhoneBookEntries; ++i) {
    const std::string at = path + "/" + std::to_string(i);
    const json& entry = book[i];
    RequireObject(entry, at);
    // Checked before the members are fetched, so a misspelt "numbr" is reported as an unknown key
    // rather than as a missing "number".
    RefuseUnknownKeys(entry, at, [](const std::string& key) {
      return key == kPhoneBookNumber.name || key == kPhoneBookSubaddress.name;
    });
    into.phoneBookAddresses[i] = CheckedDigits(entry, at, "number", kPhoneBookNumber);
    into.phoneBookSubaddresses[i] = CheckedDigits(entry, at, "subaddress", kPhoneBookSubaddress);
    if (into.phoneBookAddresses[i].empty() && !into.phoneBookSubaddresses[i].empty()) {
      Refuse(at + "/subaddress",
             _("a subaddress needs a number (the adapter drops it without one)"));
    }
  }
}

}  // namespace

// Uses the same ValueProblem and DigitsProblem checks as reading does, and throws before any of
// the document is built. These failures carry kExitRefused, since the adapter's state is at fault;
// a bad backup file gives kExitUsage.
json BackupDocument(const AdapterSettings& settings, const std::string& firmware,
                    const std::string& created) {
  // What could not be restored is not backed up.
  for (const SettingRow& row : kSettings) {
    // An empty result means the settings hold something that has no value for this row; it gets a
    // problem text of its own, so the message below never reads a missing value.
    const auto value = ValueOf(row, settings);
    const std::string problem = value ? ValueProblem(row, *value) : _("names no known setting");
    if (!problem.empty()) {
      throw Failure(
          kExitRefused,
          Tr("the adapter reports %1 %2, which a backup cannot hold (%3)", row.name,
             value ? OutsideExcerpt(ValueText(*value)) : _("as something unknown"), problem),
          std::string(row.name));
    }
  }
  for (std::size_t i = 0; i < kPhoneBookEntries; ++i) {
    for (const auto& [row, text] :
         {std::pair{&kPhoneBookNumber, &settings.phoneBookAddresses[i]},
          std::pair{&kPhoneBookSubaddress, &settings.phoneBookSubaddresses[i]}}) {
      if (const std::string problem = DigitsProblem(*row, *text); !problem.empty()) {
        throw Failure(kExitRefused,
                      Tr("phone book entry %1 holds \"%2\", which a backup cannot hold (%3)", i,
                         OutsideExcerpt(*text), problem),
                      "phone book entry " + std::to_string(i));
      }
    }
  }
  return ResultJson(
      Object("", "",
             {Text("format", "", kBackupFormatName), Number("version", "", kBackupFormatVersion),
              Text("created", "", created), Text("firmware", "", firmware), SettingsField(settings),
              PhoneBookField(settings)}));
}

// With since 1 and no fallback, each setting is required whatever the file's version. The entries
// point into kSettings and do not own their rows.
std::vector<BackupKey> CurrentBackupKeys() {
  std::vector<BackupKey> keys;
  for (const SettingRow& row : kSettings) keys.push_back({&row, 1, std::nullopt});
  return keys;
}

AdapterSettings SettingsFromBackup(std::string_view text, std::span<const BackupKey> keys) {
  // Comes before the NUL search, because ASCII text in UTF-16 is full of NULs and would get the
  // less helpful message about a byte.
  if (IsUtf16(text)) {
    Refuse("", _("the backup is UTF-16 text (as PowerShell 5.1's > writes it); a backup must be "
                 "UTF-8: let tactl backup write the file itself, or use Out-File -Encoding utf8"));
  }
  // The reader stops at a NUL as at the end of the text; whatever follows would go unread.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    Refuse("",
           Tr("byte %1 is a NUL; a backup is JSON text and nothing may follow the document", nul));
  }
  // Runs on the raw text because parsing loses how a number was written: "1e3" would be printed
  // back as 1000.0. Its numbersAsWritten serves the messages further down.
  const JsonStructure structure = CheckJsonStructure(text);
  if (structure.problem) Refuse(structure.problem->path, structure.problem->problem);
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    // The structure check has read the same text: only a reader's fault comes here.
    Refuse("", Tr("not JSON (%1)", Outside(error.what())));
  }
  RequireObject(document, "");
  RefuseUnknownKeys(document, "", [](const std::string& key) {
    return key == "format" || key == "version" || key == "created" || key == "firmware" ||
           key == "settings" || key == "phonebook";
  });
  const json& format = Member(document, "", "format");
  // A number, a null or a list here compares unequal to the name as well, so no separate type
  // check is needed.
  if (format != kBackupFormatName) {
    Refuse("/format", Tr("must be \"%1\"", kBackupFormatName));
  }
  // 0, -1, 1.0 and "1" are all refused, so the later reads as uint64_t are exact.
  const json& version = Member(document, "", "version");
  // Read without a sign: 2^63 is a version from the future, not a negative one.
  if (!version.is_number_unsigned() || version.get<std::uint64_t>() < 1) {
    Refuse("/version", Tr("%1 is no version; it must be a whole number from 1",
                          AsWritten(version, "/version", structure.numbersAsWritten)));
  }
  if (version.get<std::uint64_t>() > static_cast<std::uint64_t>(kBackupFormatVersion)) {
    Refuse("/version", Tr("version %1 is newer than this tactl reads (%2); use a newer tactl",
                          version.dump(), kBackupFormatVersion));
  }
  // Both may be absent, and their text is not used for the settings; only a wrong type is refused.
  // Testing contains() first keeps operator[] from adding an empty member.
  for (const char* key : {"created", "firmware"}) {
    if (document.contains(key) && !document[key].is_string()) {
      Refuse(std::string("/") + key, _("must be a text"));
    }
  }
  AdapterSettings settings;
  ReadSettingsObject(Member(document, "", "settings"), version.get<std::uint64_t>(), keys,
                     structure.numbersAsWritten, settings);
  ReadPhoneBook(Member(document, "", "phonebook"), settings);
  return settings;
}

// Rounds down to whole seconds and then to the day, so the rest stays within 0 to 86399 even
// before 1970: half a second before the epoch gives 1969-12-31T23:59:59Z, where truncation would
// give midnight of the next day.
std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
  // The calendar of <chrono>, the same everywhere, rather than gmtime_r or gmtime_s.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
  const auto day = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{seconds - day};
  // A four-digit year takes 20 characters and the terminator, which leaves room for longer years.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace ta::cli
