// The subcommands of tactl. Each Add function registers one subcommand with
// its own options and gives back what runs it once the command line is parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"

namespace ta::cli {

struct Context {
  GlobalOptions options;
  Output output{false, false};
};

struct Subcommand {
  CLI::App* app;
  std::function<void(Context&)> run;
  // The files it reads or writes once parsed, which --trace must leave alone.
  std::function<std::vector<std::string>()> files = [] { return std::vector<std::string>(); };
};

// The options tactl's subcommands share; each subcommand takes those that apply to it.
enum CommonOption : unsigned {
  kPortOption = 1,    // -p
  kSpeedOption = 2,   // --speed
  kJsonOption = 4,    // --json
  kTraceOption = 8,   // --trace
  kQuietOption = 16,  // -q
};
// Every one: a subcommand that talks to the adapter.
inline constexpr unsigned kAdapterOptions =
    kPortOption | kSpeedOption | kJsonOption | kTraceOption | kQuietOption;
// Those of `which`, bound to `options`.
void AddCommonOptions(CLI::App& app, GlobalOptions& options, unsigned which = kAdapterOptions);

Subcommand AddPortsCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddDetectCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddInfoCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddShowCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddSetCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddPhoneBookCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddBackupCommand(CLI::App& parent, GlobalOptions& options);
Subcommand AddRestoreCommand(CLI::App& parent, GlobalOptions& options);
std::vector<Subcommand> AddMaintenanceCommands(CLI::App& parent, GlobalOptions& options);
Subcommand AddUpdateCommand(CLI::App& parent, GlobalOptions& options);

}  // namespace ta::cli
