/*
 * Builds the Field trees in which settings and phone book are shown. SettingsField goes window by
 * window, makes a SettingField of each table row whose group belongs there, and aligns the columns
 * at the end. The phone book window is skipped in that loop because PhoneBookField builds it as a
 * list of its own.
 */
#include "cli/settings_fields.h"

#include <algorithm>

#include "cli/display_width.h"
#include "cli/setting_labels.h"
#include "cli/setting_values.h"
#include "cli/settings_flow.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

// Keys and values line up across the windows' headings.
constexpr std::size_t kKeyColumn = 27;

}  // namespace

Field SettingField(const SettingRow& row, const std::optional<SettingValue>& value) {
  // Null is the starting point: its key and label carry over when a value replaces it, and an
  // unknown value stays null with only its shown text changed.
  Field field = Null(std::string(row.name), std::string(row.name));
  if (value) {
    if (const auto* number = std::get_if<std::int64_t>(&*value)) {
      field = Number(field.key, field.label, *number, std::string(row.unit));
    } else {
      field = Text(field.key, field.label, std::get<std::string>(*value));
      field.shown = ValueText(*value);  // an empty number is shown empty, as it is typed
    }
  } else {
    field.shown = _("(unknown)");
  }
  field.note = SettingLabel(row);
  return field;
}

Field SettingsField(const AdapterSettings& settings) {
  std::vector<Field> windows;
  std::size_t valueWidth = 0;
  for (const SettingsWindow window : kSettingsWindows) {
    if (window == SettingsWindow::kPhoneBook) continue;
    std::vector<Field> members;
    for (const SettingRow& row : kSettings) {
      if (WindowOf(row.group) != window) continue;
      members.push_back(SettingField(row, ValueOf(row, settings)));
      // The widest value of all these windows counts, so the note column can be set only after the
      // loop: a widest value of 10 gives 27 + 10 + 2 = 39.
      valueWidth = std::max(valueWidth, DisplayWidth(ShownValue(members.back())));
    }
    Field heading = Object("", WindowTitle(window), std::move(members));
    heading.labelColumn = kKeyColumn;
    windows.push_back(std::move(heading));
  }
  // The windows' labels line up too.
  for (Field& window : windows) window.noteColumn = kKeyColumn + valueWidth + 2;
  return Object("settings", "", std::move(windows));
}

Field PhoneBookField(const AdapterSettings& settings) {
  std::vector<Field> entries;
  for (std::size_t i = 0; i < settings.phoneBookAddresses.size(); ++i) {
    const std::string& number = settings.phoneBookAddresses[i];
    // The address's index is used here too, so there must be at least as many subaddresses as
    // addresses.
    const std::string& subaddress = settings.phoneBookSubaddresses[i];
    const std::string shown = NumberText(number, subaddress);
    entries.push_back(
        Shown(Object("", std::to_string(i),
                     {Text("number", "", number), Text("subaddress", "", subaddress)}),
              shown.empty() ? _("(empty)") : shown));
  }
  return List("phonebook", WindowTitle(SettingsWindow::kPhoneBook), std::move(entries));
}

}  // namespace ta::cli
