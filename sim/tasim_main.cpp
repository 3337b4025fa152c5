// tasim: the KORVIA X-7 adapter on a pseudo-terminal.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "sim/at_interpreter.h"
#include "sim/faults.h"
#include "sim/pty_host.h"
#include "sim/settings_table.h"
#include "sim/state_file.h"

namespace {

// Compares whole texts, so "09600" or "9600 " is refused. The table's own entry for any speed is
// passed over, leaving the word "any" as the one way to ask for it.
std::optional<std::int32_t> ParseSpeed(const std::string& text) {
  if (text == "any") return ta::sim::kAnySpeed;
  for (const std::int32_t speed : ta::sim::kAnswerSpeeds) {
    if (speed != ta::sim::kAnySpeed && text == std::to_string(speed)) return speed;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Simulates the KORVIA X-7 terminal adapter on a pseudo-terminal."};
  std::string link;
  // The default goes through ParseSpeed like a given value, so speed is set in either case.
  std::string speedText = "230400";
  std::string separator;
  std::string statePath;
  std::string imagePath;
  std::vector<std::string> faultNames;
  ta::sim::HostOptions options;
  app.add_option("--link", link, "path of the symlink to the pty's slave")->required();
  // Kept to ask after parsing whether the option was given, which the text cannot tell because of
  // its default.
  auto* speedOption = app.add_option("--speed", speedText, "bits per second it answers at, or any");
  auto* separatorOption = app.add_option("--separator", separator, "subaddress separator");
  app.add_option("--state", statePath, "JSON file for the non-volatile memory (AT$S)");
  app.add_flag("--pace", options.pace, "bytes no faster than the line speed");
  app.add_option("--log", options.logPath, "file that receives each command line heard");
  app.add_option("--image", imagePath, "file that receives each downloaded image");
  app.add_option("--fault", faultNames, ta::sim::FaultNames());
  // Returns from main by itself, for --help as well as for bad options.
  CLI11_PARSE(app, argc, argv);

  const auto speed = ParseSpeed(speedText);
  if (!speed) {
    std::cerr << "tasim: --speed must be one of 230400 115200 57600 38400 19200 9600 any\n";
    // Status 2 stands for a bad option value or state file, 1 for a failing system call or pty.
    return 2;
  }
  if (*separatorOption && (separator.size() != 1 || !ta::sim::PrintableSeparator(separator[0]))) {
    std::cerr << "tasim: --separator must be one printable character\n";
    return 2;
  }
  ta::sim::Faults faults;
  for (const std::string& name : faultNames) {
    if (!ta::sim::ApplyFault(name, faults)) {
      std::cerr << "tasim: unknown fault " << name << " (known: " << ta::sim::FaultNames() << ")\n";
      return 2;
    }
  }

  // The non-volatile memory of an earlier run, if there is one.
  ta::sim::AdapterModel model = ta::sim::AdapterModel::FactoryDefaults();
  // A file that does not exist yet is no error: the run starts from the factory values. One that
  // exists but cannot be loaded ends the run.
  const bool stateStored = !statePath.empty() && ::access(statePath.c_str(), F_OK) == 0;
  if (stateStored) {
    std::string error;
    const auto stored = ta::sim::LoadState(statePath, &error);
    if (!stored) {
      std::cerr << "tasim: " << error << '\n';
      return 2;
    }
    // With 9600 stored, a run without --speed answers at 9600 and one with --speed 19200 at 19200;
    // with no file the default 230400 applies.
    model = *stored;
  }
  // Options given win over the stored state; the default speed only over nothing stored.
  if (*speedOption || !stateStored) model.speed = *speed;
  if (*separatorOption) model.separator = separator[0];

  ta::sim::AtInterpreter adapter(model, faults);
  adapter.SetStateFile(statePath);
  adapter.SetImageFile(imagePath);
  adapter.SetNoticeObserver(
      [](const std::string& notice) { std::cerr << "tasim: " << notice << std::endl; });

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);  // its terminal gone: end, or the link dangles to a reused pty
  // Blocked before the link is made: a signal that comes during start-up stays pending until
  // stopFd is read, instead of ending the process at once and leaving the link behind.
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
  const int stopFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (stopFd < 0) {
    std::perror("tasim: signalfd");
    return 1;
  }

  // Declared after adapter, so it is destroyed first.
  ta::sim::PtyHost host(adapter, options);
  std::string error;
  if (!host.Open(link, error)) {
    std::cerr << "tasim: " << error << '\n';
    return 1;
  }
  // Printed once the link is open; endl flushes, so a program reading this through a pipe sees it
  // at once.
  std::cout << "ready " << link << std::endl;
  host.Run(stopFd);
  return 0;
}
