// tactl's command line as CLI11 reads it, the same on every platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/printable_text.h"
#include "cli/subcommands/subcommands.h"

namespace ta::cli {
namespace {

// Windows programs often take /x for options; tactl does not, so that a path or
// a phone number that begins with / is always a value.
TEST(CommandLine, AValueBeginningWithASlashIsNeverAnOption) {
  struct Case {
    const char* line;
    std::vector<const char*> subcommands;  // down to the one that holds the value
    const char* option;
    const char* value;
  };
  const Case cases[] = {
      {"restore /tmp/x7.json", {"restore"}, "FILE", "/tmp/x7.json"},
      {"backup /x7.json --trace /t.txt", {"backup"}, "FILE", "/x7.json"},
      {"phonebook set 3 /12", {"phonebook", "set"}, "NUMBER", "/12"},
  };
  for (const Case& c : cases) {
    GlobalOptions options;
    CLI::App app;
    AddCommonOptions(app, options);
    // Each keeps the values it parses into for as long as it lives.
    const std::vector<Subcommand> kept = {AddBackupCommand(app, options),
                                          AddRestoreCommand(app, options),
                                          AddPhoneBookCommand(app, options)};
    ASSERT_NO_THROW(app.parse(std::string("tactl ") + c.line, true)) << c.line;
    const CLI::App* holder = &app;
    for (const char* name : c.subcommands) holder = holder->get_subcommand(name);
    EXPECT_EQ(holder->get_option(c.option)->as<std::string>(), c.value) << c.line;
  }
}

TEST(CommandLine, AnOptionsValueBeginningWithASlashIsTaken) {
  GlobalOptions options;
  CLI::App app;
  AddCommonOptions(app, options);
  const Subcommand backup = AddBackupCommand(app, options);
  ASSERT_NO_THROW(app.parse("tactl backup --trace /t.txt -p /dev/ttyUSB0", true));
  EXPECT_EQ(options.tracePath, "/t.txt");
  EXPECT_EQ(options.port, "/dev/ttyUSB0");
}

// What is read before the parser: --json wherever it stands, and an option
// whose "=" has nothing after it, which the parser would fill with the next word.
TEST(CommandLine, JsonAndEmptyValuesAreSeenBeforeTheParser) {
  struct Case {
    std::vector<std::string> line;
    bool json;
    bool refused;
  };
  const Case cases[] = {
      {{"info", "--speed", "abc", "--json"}, true, false},
      {{"--json", "info"}, true, false},
      {{"phonebook", "set", "10", "1", "--json"}, true, false},
      {{"info", "--", "--json"}, false, false},
      {{"info", "--jsonx"}, false, false},
      {{"--port=", "info"}, false, true},
      {{"info", "--trace=", "--json"}, true, true},
      {{"info", "--port=COM1"}, false, false},
      {{"set", "own-address="}, false, false},
      {{"info", "--", "--port="}, false, false},
  };
  for (const Case& c : cases) {
    const std::string shown = ::testing::PrintToString(c.line);
    EXPECT_EQ(AsksForJson(c.line), c.json) << shown;
    EXPECT_EQ(EmptyOptionValueProblem(c.line).empty(), !c.refused) << shown;
  }
  EXPECT_EQ(ShownMessage(EmptyOptionValueProblem({"--port=", "info"})),
            "--port= has no value after the =; see tactl --help");
}

// -p "" is a script's empty variable: refused, never the default port.
TEST(CommandLine, AnEmptyPortIsRefused) {
  GlobalOptions options;
  CLI::App app;
  AddCommonOptions(app, options);
  EXPECT_THROW(app.parse(std::vector<std::string>{"", "-p"}), CLI::ValidationError);
  EXPECT_NO_THROW(app.parse(std::vector<std::string>{"COM2", "-p"}));
  EXPECT_EQ(options.port, "COM2");
}

}  // namespace
}  // namespace ta::cli
