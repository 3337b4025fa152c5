/*
 * Renders one AdapterSettings as JSON or as a text table. The JSON keeps all settings in one flat
 * object with the phone book beside it, while the text goes window by window and adds units and
 * labels. A value that ValueOf cannot give becomes null in the one and "(unknown)" in the other.
 */
#include "cli/settings_json.h"

#include <algorithm>

#include "cli/setting_labels.h"
#include "cli/setting_values.h"
#include "cli/settings_flow.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

constexpr std::size_t kNameColumn = 29;
constexpr std::size_t kLabelColumn = 50;

// A number stays a JSON number without its unit: 5, not "5 min".
nlohmann::ordered_json ValueJson(const std::optional<SettingValue>& value) {
  if (!value) return nullptr;
  if (const auto* number = std::get_if<std::int64_t>(&*value)) return *number;
  return std::get<std::string>(*value);
}

}  // namespace

nlohmann::ordered_json SettingsJson(const AdapterSettings& settings) {
  // Made an object explicitly, since a default JSON value is null. The ordered type keeps the keys
  // in table order.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const SettingSpec& spec : kSettings) {
    values[std::string(spec.name)] = ValueJson(ValueOf(spec, settings));
  }
  nlohmann::ordered_json book = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < settings.phoneBookAddresses.size(); ++i) {
    // A braced list whose items are all pairs beginning with a string becomes an object, so each
    // entry has named members.
    book.push_back({{"number", settings.phoneBookAddresses[i]},
                    {"subaddress", settings.phoneBookSubaddresses[i]}});
  }
  return {{"settings", values}, {"phonebook", book}};
}

std::string SettingsText(const AdapterSettings& settings) {
  std::string text;
  for (const SettingsWindow window : kSettingsWindows) {
    text += WindowTitle(window) + "\n";
    // The phone book lands between the two other windows, as kSettingsWindows orders them.
    if (window == SettingsWindow::kPhoneBook) {
      text += PhoneBookText(settings);
      continue;
    }
    for (const SettingSpec& spec : kSettings) {
      if (WindowOf(spec.group) != window) continue;
      std::string line = "  " + std::string(spec.name);
      // Pads to the column but leaves at least two spaces after a long name; the value below is
      // padded in the same way, so nothing is cut off.
      line.resize(std::max(line.size() + 2, kNameColumn), ' ');
      const auto value = ValueOf(spec, settings);
      line += value ? ValueWithUnit(spec, *value) : _("(unknown)");
      line.resize(std::max(line.size() + 2, kLabelColumn), ' ');
      text += line + SettingLabel(spec) + "\n";
    }
  }
  return text;
}

// Entries are numbered from 0, the same index as in the arrays.
std::string PhoneBookText(const AdapterSettings& settings) {
  std::string text;
  for (std::size_t i = 0; i < settings.phoneBookAddresses.size(); ++i) {
    const std::string entry =
        NumberText(settings.phoneBookAddresses[i], settings.phoneBookSubaddresses[i]);
    text += "  " + std::to_string(i) + "  " + (entry.empty() ? _("(empty)") : entry) + "\n";
  }
  return text;
}

}  // namespace ta::cli
