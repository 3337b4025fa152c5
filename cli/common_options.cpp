/*
 * Binds the shared options of a subcommand to one GlobalOptions, which must outlive the parsing,
 * and asks yes-or-no questions on the terminal.
 */
#include <iostream>

#include "cli/console.h"
#include "cli/failure.h"
#include "cli/subcommands.h"
#include "serial/handshake.h"

namespace ta::cli {

void AddCommonOptions(CLI::App& app, GlobalOptions& options) {
  // The accepted values come from kLineSpeeds, the list SpeedsToTry also walks, so a speed added
  // there is accepted here and probed too. They are strings because the check compares them with
  // the typed text.
  std::vector<std::string> speeds;
  for (const std::int32_t speed : kLineSpeeds) speeds.push_back(std::to_string(speed));
  app.add_option("-p,--port", options.port,
                 "COM1 to COM9 (through ports.conf) or a device such as /dev/ttyUSB0; "
                 "default: taconfig's stored port")
      ->type_name("COMn|DEVICE");
  app.add_option("--speed", options.speed, "line speed in bit/s; skips the speed probe")
      ->check(CLI::IsMember(speeds))
      ->type_name("BPS");
  app.add_flag("--json", options.json, "one JSON document on stdout; errors as JSON on stderr");
  app.add_option("--trace", options.tracePath,
                 "write every byte sent and received to FILE, with milliseconds and direction")
      ->type_name("FILE");
  app.add_flag("-q,--quiet", options.quiet, "no notes or progress on stderr");
  app.set_version_flag("--version", TA_VERSION);
  app.footer(kExitCodeHelp);
}

bool Confirm(const std::string& question, const std::string& flagHint) {
  // Without this a script would wait for an answer nobody gives, or read one from piped data.
  if (!IsTerminal(StandardStream::kInput)) {
    throw Failure(kExitUsage, "not asking without a terminal: give " + flagHint);
  }
  // The question goes to stderr so that stdout carries nothing but the command's result.
  std::cerr << question << " [y/N] " << std::flush;
  std::string answer;
  // At end of input the answer stays empty, which counts as no, as does anything but the three
  // spellings below.
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes";
}

}  // namespace ta::cli
