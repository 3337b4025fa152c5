// tactl restore FILE [--store] [--dry-run]: a backup checked whole, written, read back.
#include <memory>

#include "cli/backup_format.h"
#include "cli/connection.h"
#include "cli/exchange_check.h"
#include "cli/interrupt_policy.h"
#include "cli/settings_flow.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "serial/line_trace.h"
#include "serial/ports_conf.h"

namespace ta::cli {

namespace {

struct RestoreArguments {
  std::string file;
  bool store = false;
  bool dryRun = false;
};

std::string ReadBackupText(const std::string& file) {
  std::string text;
  std::string error;
  // Standard input has the same limit as a file: no backup comes near it.
  const FileRead read =
      file == "-" ? ReadStandardInput(text, error) : ReadRegularFile(file, text, error);
  // A missing file gets its message here; for other failures the reader has put the reason in
  // error.
  if (read == FileRead::kMissing) throw Failure(kExitUsage, Tr("%1: no such file", file));
  if (read != FileRead::kRead) throw Failure(kExitUsage, error);
  return text;
}

void RunRestore(Context& context, const RestoreArguments& arguments) {
  // The whole document is checked before the port is opened.
  const AdapterSettings settings = SettingsFromBackup(ReadBackupText(arguments.file));
  // Comes after the backup was parsed, so a dry run also reports a faulty file, and returns before
  // the link is made, so it needs no adapter.
  if (arguments.dryRun) {
    // Nothing reaches the port, so nothing belongs in the trace either.
    StopLineTrace();
    std::vector<std::string> lines = CommandLinesFor(settings, kSettingGroups);
    // Last in the list, as a real run stores only after the settings are written.
    if (arguments.store) lines.emplace_back("AT$S\r");
    std::vector<Field> shown;
    for (const std::string& line : lines) shown.push_back(Text("", "", ShownCommandLine(line)));
    context.output.Note(
        _("dry run: nothing was sent; the adapter's own subaddress separator replaces \"/\" "
          "when written"));
    context.output.Result(
        Object("", "", {Flag("dry-run", true), List("command-lines", "", std::move(shown))}));
    return;
  }
  // Created before the link and therefore destroyed after it, so it covers the whole time the port
  // is open.
  const InterruptibleWrites interruptible;
  const AdapterLink link(context.options, context.output);
  // Writing and reading back come before the store: if this throws, the adapter is not told to
  // keep a half-written restore in its non-volatile memory.
  WriteAndVerify(settings, kSettingGroups, context.output);
  if (arguments.store) {
    StoreChecked();
  }
  // Restored is a constant true because a failure above would have thrown. Stored repeats the
  // option, so without --store it is false.
  context.output.Result(
      Object("", "",
             {Flag("restored", true, _("restored every setting and the phone book")),
              Flag("stored", arguments.store, _("stored in the adapter's non-volatile memory"))}));
}

}  // namespace

Subcommand AddRestoreCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "restore", _("Write a backup into the adapter, read it back and report what did not take"));
  // Shared by both callbacks returned below and by the parser, which fills it after this function
  // has returned.
  auto arguments = std::make_shared<RestoreArguments>();
  app->add_option("FILE", arguments->file,
                  _("the backup file (version 1 or 2), or - for standard input"))
      ->required()
      ->type_name("FILE");
  app->add_flag("--store", arguments->store,
                _("store the settings in the adapter's non-volatile memory afterwards"));
  app->add_flag("--dry-run", arguments->dryRun,
                _("print the command lines that would be sent and send nothing"));
  AddCommonOptions(*app, options);
  // The second callback gives the path of the file being read. It is a function and not a ready
  // list because the name is known only after parsing.
  return {app, [arguments](Context& context) { RunRestore(context, *arguments); },
          [arguments] {
            // "-": whatever standard input was redirected from.
            return std::vector<std::string>{arguments->file == "-" ? kStandardInputFile
                                                                   : arguments->file};
          }};
}

}  // namespace ta::cli
