// tactl detect: the handshake on every free port, and where the adapter answers.
#include <algorithm>
#include <memory>
#include <optional>

#include "cli/connection.h"
#include "cli/port_list.h"
#include "cli/port_naming.h"
#include "cli/printable_text.h"
#include "cli/status_line.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "serial/channel.h"
#include "serial/port_path.h"

namespace ta::cli {

namespace {

struct DetectArguments {
  std::vector<std::string> devices;
  // --write COMn where ports.conf maps COM names (Linux): the name to map to the device found.
  std::string writePort;
  // --write where the COM names are the ports themselves (Windows): the port found is the default.
  bool writeDefault = false;
};

// The COMn the windows programs offer.
constexpr int kHighestOfferedPort = 9;

struct Candidate {
  PortChoice port;
  PortState state = PortState::kFree;
};

// Failure 1 when `device` cannot go into ports.conf as it is.
void RequireWritableDevice(const std::string& device) {
  if (const std::string problem = UnwritablePathProblem(device); !problem.empty()) {
    throw Failure(kExitUsage,
                  Tr("%1 cannot be written to ports.conf: %2", Outside(device), problem));
  }
}

// The name tactl.conf keeps for a port: its COMn however it was named
// (\\.\COM12, com12), else its device path.
std::string DefaultPortName(const PortChoice& port) {
  return PortComName(port).value_or(port.device);
}

// Failure 1 when `port` cannot be tactl's default as it is named.
void RequireStorableDefault(const PortChoice& port) {
  const std::string name = DefaultPortName(port);
  if (const std::string problem = UnwritablePathProblem(name); !problem.empty()) {
    throw Failure(kExitUsage,
                  Tr("%1 cannot be made tactl's default port: %2", Outside(name), problem));
  }
}

// Each device once, however many names it was given by: a second name of it is
// dropped with a note.
std::vector<Candidate> OncePerDevice(std::vector<Candidate> candidates, const Output& output) {
  std::vector<Candidate> kept;
  std::vector<std::string> identities;
  for (Candidate& candidate : candidates) {
    const std::string identity = DeviceIdentity(candidate.port.device);
    const auto earlier = std::find(identities.begin(), identities.end(), identity);
    if (earlier != identities.end()) {
      const Candidate& first = kept[static_cast<std::size_t>(earlier - identities.begin())];
      output.Note(Tr("%1 is the same device as %2; it is tried once", Outside(candidate.port.name),
                     Outside(first.port.name)));
      continue;
    }
    identities.push_back(identity);
    kept.push_back(std::move(candidate));
  }
  return kept;
}

std::vector<Candidate> Candidates(const DetectArguments& arguments, const GlobalOptions& options,
                                  const Output& output) {
  std::vector<Candidate> candidates;
  std::vector<std::string> names = arguments.devices;
  if (names.empty() && !options.port.empty()) names.push_back(options.port);
  if (names.empty()) {
    for (const SerialPortInfo& port : ListSerialPorts()) {
      candidates.push_back({{port.device, port.device}, port.state});
    }
    return OncePerDevice(std::move(candidates), output);
  }
  for (const std::string& name : names) {
    const PortLookup lookup = LookUpPortName(name);
    if (!lookup.warning.empty()) output.Warn(lookup.warning);
    if (!lookup.error.empty()) throw Failure(kExitUsage, lookup.error);
    // Refused before anything is tried: the device found would be written.
    if (!arguments.writePort.empty()) RequireWritableDevice(lookup.device);
    if (arguments.writeDefault) RequireStorableDefault({name, lookup.device});
    candidates.push_back({{name, lookup.device}, DevicePortState(lookup.device)});
  }
  return OncePerDevice(std::move(candidates), output);
}

// What making `portName` tactl's default means, for the windows programs too.
std::string DefaultPortNote(const std::string& portName) {
  const std::string made =
      Tr("%1 is now tactl's default port (%2): tactl without -p reaches this adapter.", portName,
         Outside(TactlConfPath()));
  const std::optional<int> number = ComPortNumber(portName);
  const std::string theirs =
      number && *number <= kHighestOfferedPort
          ? Tr("taconfig and taupdate keep the port they have; choose %1 in their port window "
               "to use it there too.",
               portName)
          : _("taconfig and taupdate offer COM1 to COM9 only: to use this adapter there too, "
              "give its converter one of those numbers in the Device Manager (Ports (COM & "
              "LPT), the converter, Properties, Port Settings, Advanced, COM Port Number).");
  // Two sentences, with the space English puts between them (Japanese puts none).
  return Tr("%1 %2", made, theirs);
}

// ports.conf maps the name to the device, and the name becomes tactl's default port.
Field WriteMapping(const std::string& portName, const std::string& device) {
  RequireWritableDevice(device);
  const std::string path = PortsFile();
  std::string error;
  const auto withMapping = [&](std::string_view text) {
    return WithIniValue(text, "Ports", portName, device);
  };
  if (!UpdateUserFile(path, withMapping, error)) {
    throw Failure(kExitUsage, Tr("ports.conf was not written: %1", error));
  }
  if (!SaveDefaultPort(portName, error)) {
    throw Failure(kExitUsage,
                  Tr("%1=%2 was written to %3, but %4 could not be made tactl's default port: %5",
                     portName, Outside(device), Outside(path), portName, error));
  }
  return Shown(Object("written", "",
                      {Text("port", "", portName), Text("device", "", device),
                       Text("file", "", path), Text("default-port-file", "", TactlConfPath())}),
               Tr("%1=%2 written to %3.", portName, Outside(device), Outside(path)) + "\n" +
                   DefaultPortNote(portName));
}

// Where the COM names are the ports themselves, the port found becomes tactl's default.
Field WriteDefaultPort(const PortChoice& port) {
  const std::string name = DefaultPortName(port);
  std::string error;
  if (!SaveDefaultPort(name, error)) {
    throw Failure(kExitUsage,
                  Tr("%1 cannot be made tactl's default port: %2", Outside(name), error));
  }
  return Shown(Object("written", "",
                      {Text("port", "", name), Text("device", "", port.device),
                       Text("default-port-file", "", TactlConfPath())}),
               DefaultPortNote(name));
}

void RunDetect(Context& context, DetectArguments arguments) {
  const Output& output = context.output;
  if (!arguments.writePort.empty()) {
    // "com3" is COM3, as everywhere else.
    arguments.writePort = ComName(arguments.writePort).value_or(arguments.writePort);
    if (DefaultPortPath(arguments.writePort).empty()) {
      throw Failure(kExitUsage,
                    Tr("--write takes COM1 to COM9, not %1", OutsideExcerpt(arguments.writePort)));
    }
  }
  std::vector<Field> rows;
  std::vector<PortChoice> found;
  std::vector<std::string> unavailable;  // in use, or not to be opened
  for (const Candidate& candidate : Candidates(arguments, context.options, output)) {
    const std::string& device = candidate.port.device;
    std::vector<Field> members = {Text("device", "", device),
                                  Flag("in-use", candidate.state == PortState::kInUse)};
    const auto row = [&](std::string shown) {
      members.insert(members.begin() + 2, Flag("found", false));
      rows.push_back(
          Shown(Object("", Outside(device) + ":", std::move(members)), std::move(shown)));
    };
    if (candidate.state != PortState::kFree) {
      unavailable.push_back(device);
      row(candidate.state == PortState::kInUse ? _("in use by another program, not tried")
                                               : _("no permission, not tried"));
      continue;
    }
    FoundAdapter adapter;
    {
      // On a terminal the speed being tried is shown in place, else each device gets a note.
      StatusLine status(output.ShowsStatus());
      const std::string trying = Tr("Trying %1…", Outside(device));
      if (output.ShowsStatus()) {
        status.Show(trying);
      } else {
        output.Note(Tr("trying %1", Outside(device)));
      }
      adapter =
          FindAdapter(device, context.options.speed,
                      {[&](std::int32_t speed) { status.Show(Tr("%1 %2 bit/s", trying, speed)); },
                       ShowWaitForSpeedMemory(status)});
    }
    if (adapter.result == FoundAdapter::Result::kPortUnavailable) {
      unavailable.push_back(device);
      row(Tr("cannot be opened (%1)", adapter.error.message));
      continue;
    }
    if (adapter.result == FoundAdapter::Result::kNoAdapter) {
      row(NoAdapterProblem(candidate.port, adapter, context.options.speed));
      continue;
    }
    std::string version;
    {
      ExchangeLog log;
      QueryFirmwareVersion(version);
      if (log.FirstUnacknowledged()) version.clear();
    }
    PortClose();
    found.push_back(candidate.port);
    members.push_back(Flag("found", true));
    members.push_back(Number("speed", "", adapter.speed));
    members.push_back(Text("firmware", "", version));
    rows.push_back(Shown(Object("", Outside(device) + ":", std::move(members)),
                         Tr("KORVIA X-7 at %1 bit/s, firmware %2", adapter.speed,
                            version.empty() ? _("unknown") : version)));
  }
  Field result = Object("", "", {List("ports", "", std::move(rows))});
  if (found.empty()) {
    output.Result(result);
    if (!unavailable.empty()) {
      // The adapter may well be on a port that could not be tried.
      std::string devices;
      for (const std::string& device : unavailable) {
        devices += (devices.empty() ? "" : ", ") + Outside(device);
      }
      throw Failure(kExitPort, Tr("no adapter answered; in use or not to be opened: %1", devices));
    }
    throw Failure(kExitNoAdapter, _("no adapter answered on any port tried"));
  }
  if (found.size() > 1 && (!arguments.writePort.empty() || arguments.writeDefault)) {
    output.Result(result);
    throw Failure(kExitUsage,
                  arguments.writeDefault
                      ? Tr("adapters answer on %1 ports; name the one to make tactl's default "
                           "with tactl detect COMn --write",
                           found.size())
                      : Tr("adapters answer on %1 devices; name the one to write with tactl "
                           "detect DEVICE --write %2",
                           found.size(), arguments.writePort));
  }
  if (!arguments.writePort.empty()) {
    result.children.push_back(WriteMapping(arguments.writePort, found.front().device));
  }
  if (arguments.writeDefault) result.children.push_back(WriteDefaultPort(found.front()));
  output.Result(result);
}

}  // namespace

Subcommand AddDetectCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "detect", _("Run the handshake on every free port and report where the adapter answers"));
  auto arguments = std::make_shared<DetectArguments>();
  app->add_option("devices", arguments->devices,
                  _("devices or COMn names to try (default: every port tactl ports lists)"))
      ->type_name("COMn|DEVICE");
  if (PortsFile().empty()) {
    app->add_flag("--write", arguments->writeDefault,
                  _("make the port where the adapter answers tactl's default port (tactl.conf)"));
  } else {
    app->add_option("--write", arguments->writePort,
                    _("map this COMn (COM1 to COM9) to the adapter's device in ports.conf and "
                      "make it tactl's default port"))
        ->type_name("COMn");
  }
  AddCommonOptions(*app, options);
  return {app, [arguments](Context& context) { RunDetect(context, *arguments); }};
}

}  // namespace ta::cli
