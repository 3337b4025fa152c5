/*
 * Turns the options of a command into an open port with an adapter at a known speed, or into a
 * Failure that says why not. A port name is chosen and resolved to a device, the device is opened
 * and probed speed by speed, and the replies are sorted into a reason if none identified the
 * adapter. AdapterLink runs this whole path in its constructor and closes the port in its
 * destructor. FindAdapter also works alone, but then its caller has to close a port it found. The
 * open port belongs to the serial channel, not to an object here.
 */
#include "cli/connection.h"

#include <algorithm>

#include "cli/port_naming.h"
#include "cli/printable_text.h"
#include "cli/speed_memory.h"
#include "cli/status_line.h"
#include "cli/translation.h"
#include "serial/channel.h"
#include "serial/handshake.h"
#include "serial/port_path.h"

namespace ta::cli {

namespace {

// The bytes of a stray answer that a message quotes.
constexpr std::size_t kSampleBytes = 24;

}  // namespace

std::string TactlConfPath() {
  return UserConfigFolder() + "/tactl.conf";
}

std::string DefaultPort() {
  std::string text;
  std::string error;
  // The error is not looked at: when the read yields no Port value, the port stored by taconfig is
  // used instead.
  ReadRegularFile(TactlConfPath(), text, error);
  const auto port = IniValue(text, "Setting", "Port");
  return port && !port->empty() ? *port : StoredTaconfigPort();
}

bool SaveDefaultPort(const std::string& portName, std::string& error) {
  // A name with a problem is refused before the file is touched, and the caller gets the reason in
  // error.
  if (const std::string problem = UnwritablePathProblem(portName); !problem.empty()) {
    error = Tr("%1: %2", Outside(portName), problem);
    return false;
  }
  return UpdateUserFile(
      TactlConfPath(),
      [&](std::string_view text) { return WithIniValue(text, "Setting", "Port", portName); },
      error);
}

PortChoice ChoosePort(const GlobalOptions& options, const Output& output) {
  const std::string name = options.port.empty() ? DefaultPort() : options.port;
  // "com1" is COM1, on every platform.
  PortChoice port{ComName(name).value_or(name), ""};
  const PortLookup lookup = LookUpPortName(port.name);
  // A warning is passed on and the port still used; an error, or a lookup that yields no device,
  // ends the command.
  if (!lookup.warning.empty()) output.Warn(lookup.warning);
  if (!lookup.error.empty() || lookup.device.empty()) {
    throw Failure(kExitUsage, lookup.error.empty() ? Tr("%1 names no device", Outside(port.name))
                                                   : lookup.error);
  }
  port.device = lookup.device;
  return port;
}

std::optional<std::string> PortComName(const PortChoice& port) {
  constexpr std::string_view kDeviceNamespace = "\\\\.\\";
  // The comparison with DefaultPortPath strips the prefix only where this platform itself would
  // write the path that way.
  std::string name = port.name;
  // Windows' own path of a COM port, \\.\COM12, names COM12 too.
  if (name.starts_with(kDeviceNamespace) && DefaultPortPath(name) == name) {
    name = name.substr(kDeviceNamespace.size());
  }
  const std::optional<std::string> com = ComName(name);
  if (!com || !ComPortNumber(*com)) return std::nullopt;
  return com;
}

// A forced speed is tried alone. Otherwise the remembered one goes first and is skipped in the
// list: if that were 9600, 19200, 38400 with 19200 remembered, the order would be 19200, 9600,
// 38400. With nothing remembered the comparison below holds for each speed, so the list is used as
// it stands.
std::vector<std::int32_t> SpeedsToTry(std::optional<std::int32_t> forced,
                                      std::optional<std::int32_t> remembered) {
  if (forced) return {*forced};
  std::vector<std::int32_t> speeds;
  if (remembered) speeds.push_back(*remembered);
  for (const std::int32_t speed : kLineSpeeds) {
    if (speed != remembered) speeds.push_back(speed);
  }
  return speeds;
}

std::string ShownPort(const PortChoice& port) {
  return port.device == port.name ? Outside(port.name)
                                  : Outside(port.name) + " (" + Outside(port.device) + ")";
}

// The most helpful explanation wins: a permission hint first, then a port held by another program,
// where the system's own message is left out, and last that message alone.
std::string PortOpenProblem(const PortChoice& port, const PortError& error) {
  const std::string why = error.message.empty() ? _("unknown reason") : error.message;
  if (const std::string hint = PortPermissionHint(error); !hint.empty()) {
    return Tr("cannot open %1: %2; %3", ShownPort(port), why, hint);
  }
  if (PortHeldElsewhere(error)) {
    return Tr("cannot open %1: it is in use by another program", ShownPort(port));
  }
  return Tr("cannot open %1: %2", ShownPort(port), why);
}

// ERROR at one speed outweighs stray bytes at the others, since it is readable text while a wrong
// speed yields garbage. So "", "~", "ERROR" gives kError, "", "~" gives kNotTheAdapter, and only
// empty replies, or none, give kNothing.
ProbeAnswer ClassifyProbeReplies(std::span<const std::string> replies) {
  ProbeAnswer answer = ProbeAnswer::kNothing;
  for (const std::string& reply : replies) {
    if (reply.find("ERROR") != std::string::npos) return ProbeAnswer::kError;
    if (!reply.empty()) answer = ProbeAnswer::kNotTheAdapter;
  }
  return answer;
}

// Leaves the port open when the result is kFound and closed otherwise; callers rely on this to
// know whether they must call PortClose.
FoundAdapter FindAdapter(const std::string& device, std::optional<std::int32_t> forcedSpeed,
                         const ProbeProgress& progress) {
  FoundAdapter found;
  if (!PortOpen(device)) {
    found.result = FoundAdapter::Result::kPortUnavailable;
    found.error = PortLastError();
    return found;
  }
  std::vector<std::string> replies;
  for (const std::int32_t speed : SpeedsToTry(forcedSpeed, LoadRememberedSpeed(device))) {
    if (progress.trying) progress.trying(speed);
    std::string reply;
    const bool identified = TryLineSpeed(speed, &reply);
    if (identified) {
      // Saved only once the adapter has identified itself, so a failed probe never replaces a good
      // speed. Saving may have to wait for another program, which the callback lets the caller
      // show.
      SaveRememberedSpeed(device, speed, progress.waitingForSpeedMemory);
      found.result = FoundAdapter::Result::kFound;
      found.speed = speed;
      return found;
    }
    // Keeps the start of the first reply that is not empty, for NoAdapterProblem to quote; silent
    // speeds before it do not count.
    if (found.sample.empty()) found.sample = reply.substr(0, kSampleBytes);
    replies.push_back(std::move(reply));
  }
  PortClose();
  found.answer = ClassifyProbeReplies(replies);
  return found;
}

// The returned function holds a reference to status, so it must not be called after the status
// line is gone.
std::function<void()> ShowWaitForSpeedMemory(StatusLine& status) {
  return [&status] {
    status.Show(Tr("Waiting for another program to finish with %1…", Outside(SpeedMemoryPath())));
  };
}

std::string NoAdapterProblem(const PortChoice& port, const FoundAdapter& found,
                             std::optional<std::int32_t> forcedSpeed) {
  const std::string where = ShownPort(port);
  // Only the message for silence uses this: with a forced speed it must not claim that the others
  // were tried.
  const std::string speeds = forcedSpeed ? Tr("at %1 bit/s", *forcedSpeed) : _("at any speed");
  switch (found.answer) {
    case ProbeAnswer::kNothing:
      return Tr("no answer on %1 %2: check the cable and that the adapter is switched on", where,
                speeds);
    case ProbeAnswer::kNotTheAdapter:
      return Tr(
          "something answered on %1, but not as the adapter does (\"%2\"): a wrong speed, "
          "or another device on that port",
          where, Outside(found.sample));
    case ProbeAnswer::kError:
      return Tr(
          "a device on %1 answered ERROR to the identification: it speaks AT commands, but "
          "is not a KORVIA X-7 that is ready",
          where);
  }
  return {};
}

AdapterLink::AdapterLink(const GlobalOptions& options, const Output& output)
    : port_(ChoosePort(options, output)) {
  // Declared outside the block so that it outlives the status line, which ends before a failure or
  // note is written.
  FoundAdapter found;
  {
    // A silent adapter costs seconds: the terminal hears what is being tried meanwhile.
    StatusLine status(output.ShowsStatus());
    const std::string connecting = Tr("Connecting to %1…", ShownPort(port_));
    status.Show(connecting);
    found =
        FindAdapter(port_.device, options.speed,
                    {[&](std::int32_t speed) { status.Show(Tr("%1 %2 bit/s", connecting, speed)); },
                     ShowWaitForSpeedMemory(status)});
  }
  // A throw from here means the destructor will not run, since the object was never completed.
  // Nothing stays open all the same, because FindAdapter leaves the port closed in both failing
  // cases.
  switch (found.result) {
    case FoundAdapter::Result::kPortUnavailable:
      throw Failure(kExitPort, PortOpenProblem(port_, found.error));
    case FoundAdapter::Result::kNoAdapter:
      throw Failure(kExitNoAdapter, NoAdapterProblem(port_, found, options.speed));
    case FoundAdapter::Result::kFound:
      speed_ = found.speed;
      output.Note(Tr("adapter found on %1 at %2 bit/s", ShownPort(port_), speed_));
      break;
  }
}

// The port closes with the link, so a command has to keep its link until its last exchange is
// done.
AdapterLink::~AdapterLink() {
  PortClose();
}

}  // namespace ta::cli
