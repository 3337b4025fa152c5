// tactl set KEY=VALUE...: settings in the user's units, checked, written, read back.
#include <memory>
#include <set>

#include "cli/connection.h"
#include "cli/interrupt_policy.h"
#include "cli/setting_assignments.h"
#include "cli/settings_fields.h"
#include "cli/settings_flow.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

// CLI11 fills these fields through references while it parses; RunSet reads them only afterwards.
struct SetArguments {
  std::vector<std::string> assignments;
  bool store = false;
};

void RunSet(Context& context, const SetArguments& arguments) {
  // Every value is checked before the port is even opened.
  std::vector<std::string> notes;
  const std::vector<SettingAssignment> assignments = ParseAssignments(arguments.assignments, notes);
  for (const std::string& note : notes) context.output.Warn(note);
  std::vector<SettingGroup> groups;
  // Walking kSettingGroups on the outside gives the groups in that table's order, not the order
  // typed, and the break adds a group once however many assignments fall in it: two keys of one
  // group still make one entry.
  for (const SettingGroup group : kSettingGroups) {
    for (const SettingAssignment& assignment : assignments) {
      if (assignment.row->group == group) {
        groups.push_back(group);
        break;
      }
    }
  }

  // Declared before the link, so it is destroyed after it and is still in force while the link is
  // torn down.
  const InterruptibleWrites interruptible;
  const AdapterLink link(context.options, context.output);
  // A set operation writes its whole group: the rest of each group stays as the adapter has it.
  AdapterSettings settings;
  ReadSettings(groups, settings);
  std::vector<Field> written;
  for (const SettingAssignment& assignment : assignments) {
    PutValue(*assignment.row, assignment.value, settings);
    written.push_back(SettingField(*assignment.row, assignment.value));
  }
  // Runs once, after all values are in place, so keys of the same group go out together. If it
  // throws, StoreChecked is skipped and no result is printed.
  WriteAndVerify(settings, groups, context.output);
  if (arguments.store) StoreChecked();
  context.output.Result(
      Object("", "",
             {Object("set", "", std::move(written)),
              Flag("stored", arguments.store, _("stored in the adapter's non-volatile memory"))}));
}

}  // namespace

Subcommand AddSetCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "set", _("Change settings as the windows name them, check them, write them, read them back"));
  // Parsing happens after this function has returned, so the fields bound below must outlive it;
  // the copy of the pointer in the returned lambda keeps them alive.
  auto arguments = std::make_shared<SetArguments>();
  app->add_option("assignments", arguments->assignments, _("one or more settings, as listed below"))
      ->required()
      ->type_name("KEY=VALUE");
  app->add_flag("--store", arguments->store,
                _("store the settings in the adapter's non-volatile memory afterwards"));
  AddCommonOptions(*app, options);
  app->footer(SettingsHelp());
  return {app, [arguments](Context& context) { RunSet(context, *arguments); }};
}

}  // namespace ta::cli
