// tactl detect: the handshake on every free port, and where the adapter answers.
#include <memory>

#include "cli/connection.h"
#include "cli/port_list.h"
#include "cli/port_naming.h"
#include "cli/subcommands.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "serial/channel.h"

namespace ta::cli {

namespace {

// An empty devices list makes Candidates fall back to --port, then to the listed ports; an empty
// writePort leaves ports.conf alone.
struct DetectArguments {
  std::vector<std::string> devices;
  std::string writePort;
};

struct Candidate {
  std::string device;
  bool inUse = false;
};

// Devices named on the command line win over --port, and with neither the ports of ListSerialPorts
// are taken. The list is complete before RunDetect opens its first port, so one name that cannot
// be resolved ends the command with nothing tried.
std::vector<Candidate> Candidates(const DetectArguments& arguments, const GlobalOptions& options,
                                  const Output& output) {
  std::vector<Candidate> candidates;
  std::vector<std::string> names = arguments.devices;
  if (names.empty() && !options.port.empty()) names.push_back(options.port);
  if (names.empty()) {
    for (const SerialPortInfo& port : ListSerialPorts()) {
      candidates.push_back({port.device, port.inUse});
    }
    return candidates;
  }
  for (const std::string& name : names) {
    const PortLookup lookup = LookUpPortName(name);
    if (!lookup.warning.empty()) output.Warn(lookup.warning);
    if (!lookup.error.empty()) throw Failure(kExitUsage, lookup.error);
    // A listed port brings its in-use flag along; for a named one it has to be asked here, after
    // the name has become a device.
    candidates.push_back({lookup.device, DeviceInUse(lookup.device)});
  }
  return candidates;
}

void WritePortsConf(const std::string& portName, const std::string& device, const Output& output) {
  const std::string path = PortsFile();
  std::string error;
  const auto withMapping = [&](std::string_view text) {
    return WithIniValue(text, "Ports", portName, device);
  };
  if (!UpdateUserFile(path, withMapping, error)) {
    throw Failure(kExitUsage, "ports.conf was not written: " + error);
  }
  output.Note(portName + "=" + device + " written to " + path);
}

void RunDetect(Context& context, const DetectArguments& arguments) {
  const Output& output = context.output;
  // Both checks of --write come before the ports are tried, so a request that cannot be met fails
  // without the seconds a probe may take.
  if (!arguments.writePort.empty() && PortsFile().empty()) {
    throw Failure(kExitUsage,
                  "--write maps a COM name in ports.conf, which this system does not "
                  "need: its COM names are the ports themselves");
  }
  if (!arguments.writePort.empty() && DefaultPortPath(arguments.writePort).empty()) {
    throw Failure(kExitUsage, "--write takes COM1 to COM9, not " + arguments.writePort);
  }
  nlohmann::ordered_json results = nlohmann::ordered_json::array();
  std::string text;
  std::vector<std::string> found;
  for (const Candidate& candidate : Candidates(arguments, context.options, output)) {
    nlohmann::ordered_json result = {
        {"device", candidate.device}, {"in-use", candidate.inUse}, {"found", false}};
    // A port in use still gets its entry, with found false, but is never opened, so the handshake
    // does not get in the way of the program using it.
    if (candidate.inUse) {
      text += candidate.device + ": in use, not tried\n";
      results.push_back(result);
      continue;
    }
    output.Note("trying " + candidate.device);
    const FoundAdapter adapter = FindAdapter(candidate.device, context.options.speed);
    // No PortClose is needed on this path: FindAdapter either never opened the port or has closed
    // it again, and leaves it open only with kFound.
    if (adapter.result != FoundAdapter::Result::kFound) {
      text += candidate.device + (adapter.result == FoundAdapter::Result::kPortUnavailable
                                      ? ": cannot be opened (" + adapter.error.message + ")\n"
                                      : ": no adapter\n");
      results.push_back(result);
      continue;
    }
    std::string version;
    {
      // The log covers the version query alone. If that went unacknowledged, whatever arrived is
      // dropped: the text then says "unknown" and the JSON holds "", but the adapter still counts
      // as found because the handshake succeeded.
      ExchangeLog log;
      QueryFirmwareVersion(version);
      if (log.FirstUnacknowledged()) version.clear();
    }
    // FindAdapter leaves a found port open for the version query, so it has to be closed before
    // the next candidate is opened.
    PortClose();
    found.push_back(candidate.device);
    result["found"] = true;
    result["speed"] = adapter.speed;
    result["firmware"] = version;
    text += candidate.device + ": KORVIA X-7 at " + std::to_string(adapter.speed) +
            " bit/s, firmware " + (version.empty() ? "unknown" : version) + "\n";
    results.push_back(result);
  }
  nlohmann::ordered_json document = {{"ports", results}};
  // The result is written before the failure is thrown, so the user sees what happened on each
  // port as well as the exit code.
  if (found.empty()) {
    output.Result(text, document);
    throw Failure(kExitNoAdapter, "no adapter answered on any port tried");
  }
  if (!arguments.writePort.empty()) {
    // Several adapters are a normal result without --write. With it the mapping would be
    // ambiguous, so nothing is written and the found devices are shown to choose from.
    if (found.size() > 1) {
      output.Result(text, document);
      throw Failure(kExitUsage, "adapters answer on " + std::to_string(found.size()) +
                                    " devices; name the one to write with tactl detect DEVICE "
                                    "--write " +
                                    arguments.writePort);
    }
    // WritePortsConf throws when the file cannot be updated, so "written" enters the document only
    // after the mapping is in place.
    WritePortsConf(arguments.writePort, found.front(), output);
    document["written"] = {
        {"port", arguments.writePort}, {"device", found.front()}, {"file", PortsFile()}};
  }
  output.Result(text, document);
}

}  // namespace

Subcommand AddDetectCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "detect", "Run the handshake on every free port and report where the adapter answers");
  // The parser keeps references to these fields and fills them after this function has returned.
  // The copy of the pointer in the returned lambda keeps them alive until the command runs.
  auto arguments = std::make_shared<DetectArguments>();
  app->add_option("devices", arguments->devices,
                  "devices or COMn names to try (default: every port `tactl ports` lists)");
  app->add_option("--write", arguments->writePort,
                  "map this COMn (COM1 to COM9) to the adapter's device in ports.conf");
  AddCommonOptions(*app, options);
  return {app, [arguments](Context& context) { RunDetect(context, *arguments); }};
}

}  // namespace ta::cli
