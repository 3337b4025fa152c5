// tactl ports: the serial devices of this machine.
#include "cli/port_list.h"
#include "cli/subcommands.h"

namespace ta::cli {

namespace {

// Fills the table and the JSON list in one pass, so both show the ports in the order
// ListSerialPorts gives.
void RunPorts(Context& context) {
  const std::vector<SerialPortInfo> ports = ListSerialPorts();
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  std::string text;
  for (const SerialPortInfo& port : ports) {
    // A device that no COM name stands for has null here and "-" in the table.
    list.push_back({{"device", port.device},
                    {"port", port.portName.empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(port.portName)},
                    {"description", port.description},
                    {"in-use", port.inUse}});
    std::string line = port.device;
    // Pads to column 24, but by at least one space: "/dev/ttyUSB0" grows from 12 to 24 characters,
    // while a name of 30 grows to 31 and still stands apart from the next column. The second
    // resize does the same for column 30.
    line.resize(std::max<std::size_t>(line.size() + 1, 24), ' ');
    line += (port.portName.empty() ? "-" : port.portName);
    line.resize(std::max<std::size_t>(line.size() + 1, 30), ' ');
    line += port.inUse ? "in use" : "free";
    if (!port.description.empty()) line += "  " + port.description;
    text += line + "\n";
  }
  // Only the text needs a sentence for this; the JSON has an empty array, and the command still
  // succeeds.
  if (ports.empty()) text = "no serial devices found\n";
  context.output.Result(text, {{"ports", list}});
}

}  // namespace

Subcommand AddPortsCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "ports", "List the serial devices: USB description, the COMn that names it, in use or free");
  AddCommonOptions(*app, options);
  return {app, RunPorts};
}

}  // namespace ta::cli
