// tactl: the KORVIA X-7 terminal adapter from the command line.
#include <CLI/CLI.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/failure.h"
#include "cli/help_text.h"
#include "cli/parse_errors.h"
#include "cli/printable_text.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "serial/line_trace.h"

int main(int argc, char** argv) {
  using namespace ta::cli;
  // A reader that goes away is seen where tactl writes its result
  // (WriteStandardOutput); nothing else may end tactl halfway through a write
  // to the adapter.
  const ConsoleSession console;
  std::vector<std::string> arguments = CommandLineArguments(argc, argv);
  const std::vector<std::string> typed(arguments.begin() + (arguments.empty() ? 0 : 1),
                                       arguments.end());
  // JSON is for scripts: what goes with it, errors included, reads the same in
  // every locale; so --json is known, wherever it stands, before anything can fail.
  const bool json = AsksForJson(typed);
  UseMessageLanguage(json ? MessageLanguage::kEnglish : EnvironmentMessageLanguage());
  if (const std::string problem = EmptyOptionValueProblem(typed); !problem.empty()) {
    Output(json, false).Error(Failure(kExitUsage, problem));
    return kExitUsage;
  }
  std::vector<char*> argumentPointers;
  for (std::string& argument : arguments) argumentPointers.push_back(argument.data());
  Context context;
  CLI::App app{_("tactl: the KORVIA X-7 terminal adapter from the command line.")};
  app.name("tactl");
  UseHelpText(app);
  app.set_help_flag("-h,--help", _("show this help and exit"));
  app.require_subcommand(1);
  AddCommonOptions(app, context.options);
  app.set_version_flag("--version", "tactl " TA_VERSION, _("show tactl's version and exit"));
  app.footer(ExitCodeHelp());

  std::vector<Subcommand> subcommands = {
      AddPortsCommand(app, context.options),  AddDetectCommand(app, context.options),
      AddInfoCommand(app, context.options),   AddShowCommand(app, context.options),
      AddSetCommand(app, context.options),    AddPhoneBookCommand(app, context.options),
      AddBackupCommand(app, context.options), AddRestoreCommand(app, context.options),
      AddUpdateCommand(app, context.options),
  };
  for (Subcommand& maintenance : AddMaintenanceCommands(app, context.options)) {
    subcommands.push_back(std::move(maintenance));
  }

  try {
    app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
  } catch (const CLI::Success& e) {
    // --help and --version: their text goes through the same checked write as every result.
    std::ostringstream text;
    const int code = app.exit(e, text, text);
    try {
      WriteStandardOutputText(text.str());
    } catch (const Failure& failure) {
      Output(false, false).Error(failure);
      return failure.Code();
    }
    return code;
  } catch (const CLI::ParseError& e) {
    const Output output(json, context.options.quiet);
    output.Error(ParseFailure(e, app));
    return kExitUsage;
  }
  // A flag the parser read in a form of its own (--json=true) counts the same.
  if (context.options.json && !json) UseMessageLanguage(MessageLanguage::kEnglish);
  context.output = Output(context.options.json, context.options.quiet);

  if (!context.options.tracePath.empty()) {
    // Whatever standard output goes to holds the result, a backup perhaps.
    std::vector<std::string> files = {ta::kStandardOutputFile};
    for (const Subcommand& subcommand : subcommands) {
      if (!subcommand.app->parsed()) continue;
      for (std::string& file : subcommand.files()) files.push_back(std::move(file));
    }
    std::string error;
    if (!ta::StartLineTrace(context.options.tracePath, files, error)) {
      context.output.Error(Failure(kExitUsage, "--trace: " + error));
      return kExitUsage;
    }
  }
  int code = kExitDone;
  try {
    for (Subcommand& subcommand : subcommands) {
      if (subcommand.app->parsed()) subcommand.run(context);
    }
  } catch (const Failure& failure) {
    context.output.Error(failure);
    code = failure.Code();
  } catch (const std::exception& error) {
    context.output.Error(Failure(kExitUsage, Tr("unexpected error: %1", error.what())));
    code = kExitUsage;
  }
  // A command refused before it reached the port leaves no trace file of its own making.
  if (code == kExitUsage) ta::DiscardUnusedLineTrace();
  // A trace with a gap is worth a failure of its own; the command's own failure, if any, says more.
  if (const std::string problem = ta::StopLineTrace(); !problem.empty()) {
    context.output.Error(
        Failure(kExitUsage, Tr("--trace %1: the trace could not be written whole: %2",
                               Outside(context.options.tracePath), problem)));
    if (code == kExitDone) code = kExitUsage;
  }
  return code;
}
