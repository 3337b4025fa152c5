#include "cli/backup_format.h"

#include <ctime>

#include "cli/failure.h"

namespace ta::cli {

namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t kPhoneBookEntries = std::tuple_size_v<PhoneBookTexts>;

[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
  throw Failure(kExitUsage, "backup " + (path.empty() ? std::string("/") : path) + ": " + problem,
                path.empty() ? "/" : path);
}

void RequireObject(const json& value, const std::string& path) {
  if (!value.is_object()) Refuse(path, "must be an object");
}

// Every key of `object` must be one of `known`.
template <typename IsKnown>
void RefuseUnknownKeys(const json& object, const std::string& path, IsKnown isKnown) {
  for (const auto& [key, value] : object.items()) {
    if (!isKnown(key)) Refuse(path + "/" + key, "unknown key");
  }
}

const json& Member(const json& object, const std::string& path, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) Refuse(path + "/" + key, "missing");
  return *found;
}

std::string CheckedDigits(const json& object, const std::string& path, const char* key,
                          const SettingSpec& spec) {
  const json& value = Member(object, path, key);
  if (!value.is_string()) Refuse(path + "/" + key, "must be a text of digits");
  const std::string text = value.get<std::string>();
  if (const std::string problem = DigitsProblem(spec, text); !problem.empty()) {
    Refuse(path + "/" + key, "\"" + text + "\" " + problem);
  }
  return text;
}

void ReadSettingsObject(const json& settings, AdapterSettings& into) {
  const std::string path = "/settings";
  RequireObject(settings, path);
  RefuseUnknownKeys(settings, path, [](const std::string& key) { return FindSetting(key); });
  for (const SettingSpec& spec : kSettings) {
    const std::string at = path + "/" + std::string(spec.name);
    const json& value = Member(settings, path, std::string(spec.name).c_str());
    SettingValue typed;
    if (spec.kind == ValueKind::kNumber) {
      if (!value.is_number_integer()) Refuse(at, "must be a whole number");
      typed = value.get<std::int64_t>();
    } else {
      if (!value.is_string()) Refuse(at, "must be a text");
      typed = value.get<std::string>();
    }
    if (const std::string problem = ValueProblem(spec, typed); !problem.empty()) {
      Refuse(at,
             spec.kind == ValueKind::kDigits ? "\"" + ValueText(typed) + "\" " + problem : problem);
    }
    PutValue(spec, typed, into);
  }
}

void ReadPhoneBook(const json& book, AdapterSettings& into) {
  const std::string path = "/phonebook";
  if (!book.is_array() || book.size() != kPhoneBookEntries) {
    Refuse(path, "must be a list of exactly " + std::to_string(kPhoneBookEntries) + " entries");
  }
  for (std::size_t i = 0; i < kPhoneBookEntries; ++i) {
    const std::string at = path + "/" + std::to_string(i);
    const json& entry = book[i];
    RequireObject(entry, at);
    RefuseUnknownKeys(entry, at, [](const std::string& key) {
      return key == kPhoneBookNumber.name || key == kPhoneBookSubaddress.name;
    });
    into.phoneBookAddresses[i] = CheckedDigits(entry, at, "number", kPhoneBookNumber);
    into.phoneBookSubaddresses[i] = CheckedDigits(entry, at, "subaddress", kPhoneBookSubaddress);
    if (into.phoneBookAddresses[i].empty() && !into.phoneBookSubaddresses[i].empty()) {
      Refuse(at + "/subaddress", "a subaddress needs a number (the adapter drops it without one)");
    }
  }
}

}  // namespace

json BackupDocument(const AdapterSettings& settings, const std::string& firmware,
                    const std::string& created) {
  json values = json::object();
  for (const SettingSpec& spec : kSettings) {
    const auto value = ValueOf(spec, settings);
    const std::string problem = value ? ValueProblem(spec, *value) : "names no known setting";
    if (!problem.empty()) {
      throw Failure(kExitRefused,
                    "the adapter reports " + std::string(spec.name) + " " +
                        (value ? ValueText(*value) : std::string("as something unknown")) +
                        ", which a backup cannot hold (" + problem + ")",
                    std::string(spec.name));
    }
    if (const auto* number = std::get_if<std::int64_t>(&*value)) {
      values[std::string(spec.name)] = *number;
    } else {
      values[std::string(spec.name)] = std::get<std::string>(*value);
    }
  }
  json book = json::array();
  for (std::size_t i = 0; i < kPhoneBookEntries; ++i) {
    const std::string& number = settings.phoneBookAddresses[i];
    const std::string& subaddress = settings.phoneBookSubaddresses[i];
    for (const auto& [spec, text] :
         {std::pair{&kPhoneBookNumber, &number}, std::pair{&kPhoneBookSubaddress, &subaddress}}) {
      if (const std::string problem = DigitsProblem(*spec, *text); !problem.empty()) {
        throw Failure(kExitRefused,
                      "phone book entry " + std::to_string(i) + " holds \"" + *text +
                          "\", which a backup cannot hold (" + problem + ")",
                      "phone book entry " + std::to_string(i));
      }
    }
    book.push_back({{"number", number}, {"subaddress", subaddress}});
  }
  return {{"format", kBackupFormatName}, {"version", kBackupFormatVersion},
          {"created", created},          {"firmware", firmware},
          {"settings", values},          {"phonebook", book}};
}

AdapterSettings SettingsFromBackup(std::string_view text) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    Refuse("", std::string("malformed JSON: ") + error.what());
  }
  RequireObject(document, "");
  RefuseUnknownKeys(document, "", [](const std::string& key) {
    return key == "format" || key == "version" || key == "created" || key == "firmware" ||
           key == "settings" || key == "phonebook";
  });
  const json& format = Member(document, "", "format");
  if (format != kBackupFormatName) {
    Refuse("/format", std::string("must be \"") + kBackupFormatName + "\"");
  }
  const json& version = Member(document, "", "version");
  if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
    Refuse("/version", "must be a whole number from 1");
  }
  if (version.get<std::int64_t>() > kBackupFormatVersion) {
    Refuse("/version", "version " + version.dump() + " is newer than this tactl reads (" +
                           std::to_string(kBackupFormatVersion) + "); use a newer tactl");
  }
  for (const char* key : {"created", "firmware"}) {
    if (document.contains(key) && !document[key].is_string()) {
      Refuse(std::string("/") + key, "must be a text");
    }
  }
  AdapterSettings settings;
  ReadSettingsObject(Member(document, "", "settings"), settings);
  ReadPhoneBook(Member(document, "", "phonebook"), settings);
  return settings;
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace ta::cli
