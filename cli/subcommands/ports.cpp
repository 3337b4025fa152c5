// tactl ports: the serial devices of this machine.
#include "cli/port_list.h"
#include "cli/port_table.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

void RunPorts(Context& context) {
  // Makes no AdapterLink, so the list works with no adapter attached.
  context.output.Result(PortTable(ListSerialPorts()));
}

}  // namespace

Subcommand AddPortsCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "ports",
      _("List the serial devices: USB description, COMn name, free, in use or no permission"));
  // The other shared options are left out, as this command neither picks a port nor talks to an
  // adapter.
  AddCommonOptions(*app, options, kJsonOption | kQuietOption);
  return {app, RunPorts};
}

}  // namespace ta::cli
