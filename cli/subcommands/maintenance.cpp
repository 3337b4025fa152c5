// tactl reset [--yes], store, clear-charge: commands that act on the adapter as a whole.
#include <memory>

#include "cli/connection.h"
#include "cli/console.h"
#include "cli/exchange_check.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"

namespace ta::cli {

namespace {

// Runs one operation on the adapter and requires its acknowledgement.
void RunOperation(Context& context, void (*operation)(), const std::string& doing,
                  const std::string& done, const char* jsonKey) {
  // The link comes first because the operation needs an open port; as locals end in reverse order,
  // the log is gone before the link closes.
  const AdapterLink link(context.options, context.output);
  // Must exist before the operation runs: the operation returns nothing, so the log is the only
  // witness of how the adapter replied.
  ExchangeLog log;
  operation();
  RequireAcknowledged(log, doing);
  // Reached only when the acknowledgement check did not throw, which is why the flag can be a
  // constant true.
  context.output.Result(Object("", "", {Flag(jsonKey, true, done)}));
}

}  // namespace

std::vector<Subcommand> AddMaintenanceCommands(CLI::App& parent, GlobalOptions& options) {
  std::vector<Subcommand> commands;

  // Both are irreversible: asked first, or --yes.
  const auto confirmed = [](bool yes, const std::string& question) {
    // With --yes the right side is not evaluated, so nothing is asked; the second argument is the
    // option that stands in for an answer.
    return yes || Confirm(question, "--yes");
  };

  CLI::App* reset = parent.add_subcommand(
      "reset",
      _("Reset the settings to the factory defaults (the phone book and own address stay)"));
  // The parser writes into this bool after this function has returned, so it lives on the heap and
  // the callback shares ownership. The callback reads it when it runs; a copy of the value taken
  // here would stay false.
  auto resetYes = std::make_shared<bool>(false);
  reset->add_flag("-y,--yes", *resetYes, _("do not ask"));
  AddCommonOptions(*reset, options);
  commands.push_back(
      {reset, [resetYes, confirmed](Context& context) {
         // Asked before RunOperation creates the link, so a refusal ends with a usage failure and
         // no port opened.
         if (!confirmed(*resetYes, _("Reset the adapter's settings to the factory defaults? "
                                     "The phone book and the own address are kept."))) {
           throw Failure(kExitUsage, _("not reset"));
         }
         RunOperation(context, ResetToDefaults, _("resetting the adapter"),
                      _("reset to the factory settings"), "reset");
       }});

  CLI::App* store = parent.add_subcommand(
      "store", _("Store the current settings in the adapter's non-volatile memory"));
  AddCommonOptions(*store, options);
  // Captures nothing, as storing has no confirmation and no options of its own.
  commands.push_back({store, [](Context& context) {
                        RunOperation(context, StoreSettings, _("storing the settings"),
                                     _("stored in the adapter's non-volatile memory"), "stored");
                      }});

  CLI::App* clear = parent.add_subcommand(
      "clear-charge", _("Set the cumulative charge to zero (it cannot be brought back)"));
  // Separate from the flag of reset: consent to one command must not count for the other.
  auto clearYes = std::make_shared<bool>(false);
  clear->add_flag("-y,--yes", *clearYes, _("do not ask"));
  AddCommonOptions(*clear, options);
  commands.push_back({clear, [clearYes, confirmed](Context& context) {
                        if (!confirmed(*clearYes, _("Set the cumulative charge to zero? It cannot "
                                                    "be brought back."))) {
                          throw Failure(kExitUsage, _("not cleared"));
                        }
                        RunOperation(context, ClearTotalCharge, _("clearing the cumulative charge"),
                                     _("cumulative charge cleared"), "cleared");
                      }});
  return commands;
}

}  // namespace ta::cli
