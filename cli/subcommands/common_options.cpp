/*
 * Registers the options that several subcommands share, so that they are spelled, checked and
 * described alike everywhere. The caller's bit mask picks which ones are added, and parsed values
 * go straight into the GlobalOptions passed in, which must therefore outlive the parse. A
 * validator here accepts a value by returning an empty string and refuses it by returning the
 * message to show.
 */
#include "cli/documents.h"
#include "cli/port_naming.h"
#include "cli/printable_text.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "serial/handshake.h"

namespace ta::cli {

namespace {

std::string SpeedList() {
  std::string list;
  for (const std::int32_t speed : kLineSpeeds) {
    list += (list.empty() ? "" : ", ") + std::to_string(speed);
  }
  return list;
}

}  // namespace

void AddCommonOptions(CLI::App& app, GlobalOptions& options, unsigned which) {
  // Options begin with - or -- on every platform: a path or phone number that
  // begins with / is a value, never a Windows-style option.
  app.allow_windows_style_options(false);
  if (which & kPortOption) {
    // An empty name is a script's empty variable, not a request for the default port.
    const CLI::Validator named(
        [](std::string& typed) {
          // Runs only when -p was typed, so leaving the option out never ends here.
          return typed.empty() ? _("the port name is empty; leave -p out for the default port")
                               : std::string();
        },
        "");
    app.add_option("-p,--port", options.port, PortOptionHelp())
        ->check(named)
        ->type_name("COMn|DEVICE");
  }
  if (which & kSpeedOption) {
    const CLI::Validator adapterSpeed(
        [](std::string& typed) {
          // The typed text itself is compared, before any conversion: a leading zero or plus sign
          // is refused even when the number behind it is in the table.
          for (const std::int32_t speed : kLineSpeeds) {
            if (typed == std::to_string(speed)) return std::string();
          }
          return Tr("%1 is none of the adapter's speeds (%2)", OutsideExcerpt(typed), SpeedList());
        },
        "");
    // The help text and the refusal both take their list from kLineSpeeds, so a speed added there
    // shows up in both.
    app.add_option("--speed", options.speed,
                   Tr("line speed in bit/s (%1); skips the speed probe", SpeedList()))
        ->check(adapterSpeed)
        ->type_name("BPS");
  }
  if (which & kJsonOption) {
    app.add_flag("--json", options.json,
                 Tr("one JSON document on stdout (described in %1); errors as JSON on stderr",
                    JsonDocumentPath()));
  }
  if (which & kTraceOption) {
    app.add_option("--trace", options.tracePath,
                   _("write every byte sent and received to FILE, with milliseconds"))
        ->type_name("FILE");
  }
  if (which & kQuietOption) {
    app.add_flag("-q,--quiet", options.quiet, _("no notes, status or progress on stderr"));
  }
}

}  // namespace ta::cli
