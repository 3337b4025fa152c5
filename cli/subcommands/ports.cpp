// tactl ports: the serial devices of this machine.
#include <algorithm>

#include "cli/display_width.h"
#include "cli/port_list.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

std::string StateText(PortState state) {
  switch (state) {
    case PortState::kFree:
      return _("free");
    case PortState::kInUse:
      return _("in use");
    case PortState::kNoPermission:
      return _("no permission");
  }
  return {};
}

const char* StateWord(PortState state) {
  switch (state) {
    case PortState::kFree:
      return "free";
    case PortState::kInUse:
      return "in-use";
    case PortState::kNoPermission:
      return "no-permission";
  }
  return "";
}

void RunPorts(Context& context) {
  const std::vector<SerialPortInfo> ports = ListSerialPorts();
  std::size_t stateColumn = 0;
  for (const SerialPortInfo& port : ports) {
    stateColumn = std::max(stateColumn, DisplayWidth(StateText(port.state)) + 2);
  }
  std::vector<Field> rows;
  for (const SerialPortInfo& port : ports) {
    const std::string shown = PaddedTo(port.portName.empty() ? "-" : port.portName, 6) +
                              PaddedTo(StateText(port.state), stateColumn) + port.description;
    Field name = port.portName.empty() ? Null("port", "") : Text("port", "", port.portName);
    rows.push_back(Shown(Object("", port.device,
                                {Text("device", "", port.device), std::move(name),
                                 Text("description", "", port.description),
                                 Flag("in-use", port.state == PortState::kInUse),
                                 Text("state", "", StateWord(port.state))}),
                         shown));
  }
  std::vector<Field> fields = {List("ports", "", std::move(rows))};
  if (ports.empty()) fields.push_back(Line(_("no serial devices found")));
  context.output.Result(Object("", "", std::move(fields)));
}

}  // namespace

Subcommand AddPortsCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "ports",
      _("List the serial devices: USB description, COMn name, free, in use or no permission"));
  AddCommonOptions(*app, options, kJsonOption | kQuietOption);
  return {app, RunPorts};
}

}  // namespace ta::cli
