// tactl: the KORVIA X-7 terminal adapter from the command line.
#include <CLI/CLI.hpp>
#include <sstream>

#include "cli/console.h"
#include "cli/failure.h"
#include "cli/help_text.h"
#include "cli/parse_errors.h"
#include "cli/subcommands.h"
#include "cli/translation.h"
#include "serial/line_trace.h"

int main(int argc, char** argv) {
  using namespace ta::cli;
  // A reader that goes away is seen where tactl writes its result
  // (WriteStandardOutput); nothing else may end tactl halfway through a write
  // to the adapter.
  const ConsoleSession console;
  UseMessageLanguage(EnvironmentMessageLanguage());
  std::vector<std::string> arguments = CommandLineArguments(argc, argv);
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
      WriteStandardOutput(text.str());
    } catch (const Failure& failure) {
      Output(false, false).Error(failure);
      return failure.Code();
    }
    return code;
  } catch (const CLI::ParseError& e) {
    if (context.options.json) UseMessageLanguage(MessageLanguage::kEnglish);
    const Output output(context.options.json, context.options.quiet);
    output.Error(ParseFailure(e, app));
    return kExitUsage;
  }
  // JSON is for scripts: what goes with it, errors included, reads the same in every locale.
  if (context.options.json) UseMessageLanguage(MessageLanguage::kEnglish);
  context.output = Output(context.options.json, context.options.quiet);

  if (!context.options.tracePath.empty()) {
    std::vector<std::string> files;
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
  // A trace with a gap is worth a failure of its own; the command's own failure, if any, says more.
  if (const std::string problem = ta::StopLineTrace(); !problem.empty()) {
    context.output.Error(
        Failure(kExitUsage, Tr("--trace %1: the trace could not be written whole: %2",
                               context.options.tracePath, problem)));
    if (code == kExitDone) code = kExitUsage;
  }
  return code;
}
