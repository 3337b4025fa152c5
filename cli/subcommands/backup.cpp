// tactl backup [FILE|-]: every setting and the phone book as one JSON document.
#include <filesystem>
#include <memory>

#include "base/messages.h"
#include "cli/backup_format.h"
#include "cli/connection.h"
#include "cli/exchange_check.h"
#include "cli/printable_text.h"
#include "cli/settings_flow.h"
#include "cli/subcommands/subcommands.h"
#include "cli/translation.h"
#include "commands/commands.h"
#include "commands/exchange_log.h"
#include "serial/ports_conf.h"

namespace ta::cli {

namespace {

// A folder that does not exist is a typo to hear of before the adapter is read, not after.
void RequireFolderOf(const std::string& file) {
  // Paths are UTF-8 text here; std::filesystem takes a plain string in the system's code page.
  const std::u8string utf8(file.begin(), file.end());
  const std::filesystem::path folder = std::filesystem::path(utf8).parent_path();
  if (folder.empty() || folder == folder.root_path()) return;
  const std::u8string shownUtf8 = folder.u8string();
  const std::string shown(shownUtf8.begin(), shownUtf8.end());
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(folder, code);
  if (code) {
    throw Failure(kExitUsage,
                  Tr("cannot write the backup: %1: %2", Outside(shown),
                     code.category() == std::generic_category() ? SystemErrorText(code.value())
                                                                : code.message()));
  }
  if (!std::filesystem::is_directory(status)) {
    throw Failure(kExitUsage, Tr("cannot write the backup: %1 is not a folder", Outside(shown)));
  }
}

// So is a file that is not to be replaced: a read-only kept copy.
void RequireWritable(const std::string& file) {
  RequireFolderOf(file);
  if (const std::string problem = ReplaceProblem(file); !problem.empty()) {
    throw Failure(kExitUsage, Tr("cannot write the backup: %1", problem));
  }
}

void RunBackup(Context& context, const std::string& file) {
  const bool toStandardOutput = file.empty() || file == "-";
  if (!toStandardOutput) RequireWritable(file);
  nlohmann::ordered_json document;
  {
    const AdapterLink link(context.options, context.output);
    const AdapterSettings settings = ReadAllSettingsChecked();
    std::string version;
    ExchangeLog log;
    QueryFirmwareVersion(version);
    RequireAcknowledged(log, _("reading the firmware version"));
    document = BackupDocument(settings, version, UtcTimestamp());
  }
  const std::string text =
      document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (toStandardOutput) {
    WriteStandardOutput(text);
    return;
  }
  std::string error;
  // User-only when new: it holds the phone book. A file replaced keeps its mode.
  if (!WriteFileAtomically(file, text, 0600, error)) {
    throw Failure(kExitUsage, Tr("cannot write the backup: %1", error));
  }
  context.output.Result(Object(
      "", "",
      {JsonOnly(Text("file", "", file)), JsonOnly(Text("firmware", "", document["firmware"])),
       JsonOnly(Text("created", "", document["created"])),
       Line(Tr("backup written to %1", Outside(file)))}));
}

}  // namespace

Subcommand AddBackupCommand(CLI::App& parent, GlobalOptions& options) {
  CLI::App* app = parent.add_subcommand(
      "backup",
      _("Save every setting and the phone book as a JSON document (to FILE, or - for stdout)"));
  auto file = std::make_shared<std::string>();
  app->add_option("FILE", *file, _("the backup file; - or nothing for standard output"))
      ->type_name("FILE");
  AddCommonOptions(*app, options);
  return {app, [file](Context& context) { RunBackup(context, *file); },
          [file] {
            return *file == "-" || file->empty() ? std::vector<std::string>()
                                                 : std::vector<std::string>{*file};
          }};
}

}  // namespace ta::cli
