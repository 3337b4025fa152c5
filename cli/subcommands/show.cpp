// tactl show: every setting taconfig can edit, in the user's units and words.
#include "cli/connection.h"
#include "cli/settings_fields.h"
#include "cli/settings_flow.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

void RunShow(Context& context) {
  const AdapterLink link(context.options, context.output);
  const AdapterSettings settings = ReadAllSettingsChecked();
  context.output.Result(Object("", "", {SettingsField(settings), PhoneBookField(settings)}));
}

}  // namespace

Subcommand AddShowCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "show", _("Every setting taconfig can edit, by window, and the phone book"));
  AddCommonOptions(*app, options);
  return {app, RunShow};
}

}  // namespace ta::cli
