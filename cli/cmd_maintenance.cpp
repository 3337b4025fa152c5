// tactl reset [--yes], store, clear-charge: commands that act on the adapter as a whole.
#include <memory>

#include "cli/connection.h"
#include "cli/exchange_check.h"
#include "cli/subcommands.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"

namespace ta::cli {

namespace {

// Runs one operation on the adapter and requires its acknowledgement.
void RunOperation(Context& context, void (*operation)(), const std::string& doing,
                  const std::string& done, const char* jsonKey) {
  // The link comes first: its constructor throws when no adapter is found, so the operation is not
  // sent, and the log opened after it holds the operation's exchange without the handshake. The
  // link must live to the end of the function, because its destructor closes the port.
  const AdapterLink link(context.options, context.output);
  ExchangeLog log;
  operation();
  RequireAcknowledged(log, doing);
  // Reached only after the acknowledgement; the JSON form is a single key, such as "reset" with
  // the value true.
  context.output.Result(done, {{jsonKey, true}});
}

}  // namespace

std::vector<Subcommand> AddMaintenanceCommands(CLI::App& parent, GlobalOptions& options) {
  std::vector<Subcommand> commands;

  CLI::App* reset = parent.add_subcommand(
      "reset", "Reset the settings to the factory defaults (the phone book and own address stay)");
  // Shared with the lambda below because the parser sets the flag after this function has
  // returned.
  auto yes = std::make_shared<bool>(false);
  reset->add_flag("-y,--yes", *yes, "do not ask");
  AddCommonOptions(*reset, options);
  commands.push_back({reset, [yes](Context& context) {
                        // The question comes before RunOperation, so a "no" ends the command
                        // before the port is opened. With --yes Confirm is not called at all;
                        // without it and without a terminal, Confirm itself throws and names the
                        // flag.
                        if (!*yes &&
                            !Confirm("Reset the adapter's settings to the factory defaults? The "
                                     "phone book and the own address are kept.",
                                     "--yes")) {
                          throw Failure(kExitUsage, "not reset");
                        }
                        RunOperation(context, ResetToDefaults, "resetting the adapter",
                                     "reset to the factory settings", "reset");
                      }});

  CLI::App* store = parent.add_subcommand(
      "store", "Store the current settings in the adapter's non-volatile memory");
  AddCommonOptions(*store, options);
  // Unlike reset, this command and clear-charge run without a question, so their lambdas have
  // nothing to capture.
  commands.push_back({store, [](Context& context) {
                        RunOperation(context, StoreSettings, "storing the settings",
                                     "stored in the adapter's non-volatile memory", "stored");
                      }});

  CLI::App* clear = parent.add_subcommand("clear-charge", "Set the cumulative charge to zero");
  AddCommonOptions(*clear, options);
  commands.push_back({clear, [](Context& context) {
                        RunOperation(context, ClearTotalCharge, "clearing the cumulative charge",
                                     "cumulative charge cleared", "cleared");
                      }});
  return commands;
}

}  // namespace ta::cli
