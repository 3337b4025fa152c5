/*
 * Gives settings and their windows the words people see. A table joins a setting's name to its
 * label and hint, and a setting missing from it still shows, under its bare name and with no hint.
 * The table keeps the untranslated texts, marked with N_, and the lookup functions pass them
 * through _ when called, so the translation is made at each call and not when the table is built.
 */
#include "cli/setting_labels.h"

#include <string_view>
#include <utility>

#include "cli/translation.h"

namespace ta::cli {

namespace {

struct Label {
  std::string_view name;
  const char* label;
  // Empty, never null, when there is none, so SettingHint may read its first character.
  const char* hint = "";
};

// The English windows' own texts, as translations/ta_en.ts has them (the
// catalogue test holds them and their Japanese in po/ja.po to it).
constexpr Label kLabels[] = {
    {"own-address", N_("Own address")},
    {"own-subaddress", N_("Subaddress")},
    {"accept-without-subaddress", N_("Accept without subaddress")},
    {"global-incoming", N_("Global incoming calls")},
    {"call-discrimination", N_("Call discrimination")},
    {"caller-id", N_("Caller ID")},
    {"no-traffic-timeout", N_("No-traffic timeout"), N_("0: no timeout")},
    {"forced-disconnect-timer", N_("Forced disconnect timer"), N_("0: never")},
    {"throughput-bod", N_("Throughput BOD")},
    {"add-link-sampling", N_("Add-link sampling")},
    {"drop-link-sampling", N_("Drop-link sampling")},
    {"add-link-threshold", N_("Add-link threshold")},
    {"drop-link-threshold", N_("Drop-link threshold")},
    {"er-signal", N_("ER (DTR) signal")},
    {"free-callback", N_("Free callback")},
};

// Null for a setting the table lacks; both callers test for it.
const Label* LabelOf(const SettingRow& row) {
  for (const Label& label : kLabels) {
    if (label.name == row.name) return &label;
  }
  return nullptr;
}

}  // namespace

SettingsWindow WindowOf(SettingGroup group) {
  switch (group) {
    case SettingGroup::kOwnAddress:
    case SettingGroup::kIncoming:
      return SettingsWindow::kCallSettings;
    case SettingGroup::kPhoneBook:
      return SettingsWindow::kPhoneBook;
    case SettingGroup::kCallback:
    case SettingGroup::kLineTimers:
    case SettingGroup::kBod:
    case SettingGroup::kErMode:
      return SettingsWindow::kAdvanced;
  }
  // Reached only by a value that none of the cases names; a new group needs its own case above.
  return SettingsWindow::kAdvanced;
}

std::string WindowTitle(SettingsWindow window) {
  switch (window) {
    case SettingsWindow::kCallSettings:
      return _("Call Settings");
    case SettingsWindow::kPhoneBook:
      return _("Phone Book");
    case SettingsWindow::kAdvanced:
      return _("Advanced");
  }
  return {};
}

std::string SettingLabel(const SettingRow& row) {
  const Label* label = LabelOf(row);
  return label ? _(label->label) : std::string(row.name);
}

std::string SettingHint(const SettingRow& row) {
  const Label* label = LabelOf(row);
  // The empty hint is kept away from _, since gettext catalogues store their header under the
  // empty text.
  return label && *label->hint ? _(label->hint) : std::string();
}

}  // namespace ta::cli
