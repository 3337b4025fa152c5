#include "cli/setting_assignments.h"

#include <algorithm>

#include "cli/failure.h"
#include "cli/printable_text.h"

namespace ta::cli {

namespace {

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
      return "digits, at most " + std::to_string(spec.typingLimit);
    case ValueKind::kNumber:
      return std::to_string(spec.minimum) + "-" + std::to_string(spec.maximum) +
             (spec.step != 1 ? " step " + std::to_string(spec.step) : "") + " " +
             std::string(spec.unit);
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

std::vector<SettingAssignment> ParseAssignments(const std::vector<std::string>& arguments) {
  std::vector<SettingAssignment> assignments;
  for (const std::string& argument : arguments) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos) {
      throw Failure(kExitUsage, "\"" + PrintableText(argument) + "\" is not KEY=VALUE");
    }
    const std::string key = argument.substr(0, equals);
    const SettingSpec* spec = FindSetting(key);
    if (!spec) {
      throw Failure(kExitUsage,
                    "unknown setting \"" + PrintableText(key) + "\"; known: " + KnownNames(), key);
    }
    if (std::any_of(assignments.begin(), assignments.end(),
                    [spec](const SettingAssignment& a) { return a.spec == spec; })) {
      throw Failure(kExitUsage, key + " is given twice", key);
    }
    std::string problem;
    const auto value = ParseSettingValue(*spec, argument.substr(equals + 1), problem);
    if (!value) throw Failure(kExitUsage, key + ": " + PrintableText(problem), key);
    assignments.push_back({spec, *value});
  }
  return assignments;
}

std::string SettingsHelp() {
  std::string help = "Settings (KEY=VALUE):\n";
  for (const SettingSpec& spec : kSettings) {
    std::string line = "  " + std::string(spec.name);
    line.resize(std::max<std::size_t>(line.size() + 1, 27), ' ');
    line += Accepted(spec);
    line.resize(std::max<std::size_t>(line.size() + 1, 58), ' ');
    help += line + std::string(spec.description) + "\n";
  }
  return help;
}

}  // namespace ta::cli
