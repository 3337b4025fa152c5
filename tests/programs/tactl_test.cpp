// The built tactl against tasim on real pseudo-terminals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/display_width.h"
#include "firmware/firmware_image.h"
#include "sim/state_file.h"
#include "tests/programs/json_examples.h"
#include "tests/programs/tactl.h"
#include "tests/support/pty_pair.h"
#include "tests/support/tasim_process.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

// Runs the built tactl as a child process against tasim, a simulated adapter, and judges it by its
// exit code, its two output streams, the files it leaves and the command lines the simulator
// logged. Each test gets a folder of its own for tactl's home, logs, state files and inputs. A
// test that needs an adapter starts a simulator first, because its link is the port tactl is
// given. Runs that need something done midway use Start and Wait apart, the others Run. The
// captures in the home folder are replaced at each start, so one tactl runs at a time.
class TactlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests apart when several run at once. An id can come
    // round again, so whatever an earlier run left under the same name is removed before the
    // folder is made.
    folder_ = fs::temp_directory_path() /
              ("tactl-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    tactl_ = std::make_unique<Tactl>(folder_ / "home");
  }
  // Simulators are locals of the test bodies, so they are gone before the folder with their logs
  // and state files is removed.
  void TearDown() override { fs::remove_all(folder_); }

  // tasim with a log of the command lines it hears; answers at any speed unless told.
  std::unique_ptr<TasimProcess> StartTasim(std::vector<std::string> args = {"--speed", "any"}) {
    // The counter goes up before it is used: the first simulator of a test logs to log1, the
    // second to log2, and LogOf takes the same number.
    args.insert(args.end(), {"--log", (folder_ / ("log" + std::to_string(++tasims_))).string()});
    auto tasim = std::make_unique<TasimProcess>(args);
    // A fatal ASSERT needs a function that returns void, so a simulator that is not ready is
    // recorded as a failure here and the test still goes on with it.
    EXPECT_TRUE(tasim->Ready()) << tasim->Output();
    return tasim;
  }
  std::string LogOf(int tasim) const {
    return Tactl::ReadAll(folder_ / ("log" + std::to_string(tasim)));
  }

  // A state file for tasim: the factory model changed by `change`.
  template <typename Change>
  std::string StateFile(const std::string& name, Change change) const {
    // The callback gets the model by reference and edits it in place. Whatever it leaves alone
    // keeps its factory value, so a test names just the settings it is about.
    sim::AdapterModel model = sim::AdapterModel::FactoryDefaults();
    change(model);
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(sim::SaveState(path, model));
    return path;
  }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = (folder_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when a program is given its path. An existing file is replaced, which lets
    // loops reuse one name such as bad.json.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path folder_;
  std::unique_ptr<Tactl> tactl_;
  // GoogleTest makes a new fixture for each test, so the numbering starts at log1 again every
  // time.
  int tasims_ = 0;
};

// Each subcommand's main path, as text and as JSON.
TEST_F(TactlTest, EverySubcommandsMainPathWithAndWithoutJson) {
  auto tasim = StartTasim();
  const std::string port = tasim->Link();
  const std::string backup = (folder_ / "backup.json").string();
  struct Case {
    std::vector<std::string> args;
    std::string inText;   // found in the text output
    std::string jsonKey;  // a member of the JSON document
  };
  // The order matters. backup writes the file both restore cases read, and that file holds the 4
  // minutes given by set, which the dry run prints as AT$N9=4. reset comes last because the checks
  // after the loop expect its values. Each case runs twice, as text and then as JSON, so it has to
  // work a second time on the state it left itself.
  const std::vector<Case> cases = {
      {{"ports"}, "", "ports"},
      {{"info"}, "firmware:            1.10", "cause"},
      {{"show"}, "  add-link-sampling          20 s ", "settings"},
      {{"set", "no-traffic-timeout=4", "er-signal=always-on"}, "no-traffic-timeout  4 min", "set"},
      {{"phonebook", "list"}, "0  0120444555/3", "phonebook"},
      {{"phonebook", "set", "5", "0311112222/9"}, "0311112222/9", "entry"},
      {{"phonebook", "clear", "5"}, "(empty)", "entry"},
      {{"backup", backup}, "backup written", "file"},
      {{"restore", backup}, "restored", "restored"},
      {{"restore", backup, "--dry-run"}, "AT$N9=4", "command-lines"},
      {{"store"}, "stored", "stored"},
      {{"clear-charge", "--yes"}, "cleared", "cleared"},
      {{"reset", "--yes"}, "reset", "reset"},
  };
  for (const Case& c : cases) {
    for (const bool json : {false, true}) {
      std::vector<std::string> args = c.args;
      // ports offers no --port among its own options, as the help test checks, so it gets none
      // here.
      if (args.front() != "ports") args.insert(args.end(), {"-p", port});
      if (json) args.push_back("--json");
      const TactlRun run = tactl_->Run(args);
      const std::string label = c.args.front() + (json ? " --json" : "");
      ASSERT_EQ(run.exitCode, 0) << label << "\n" << run.err;
      if (!json) {
        // An empty inText is found at position 0 of any output, so for ports the text run is
        // checked by its exit code and the JSON run by its key.
        EXPECT_NE(run.out.find(c.inText), std::string::npos) << label << "\n" << run.out;
        continue;
      }
      // With these arguments a parse error gives a discarded value instead of an exception, so the
      // failure can still print which command it was and what it wrote.
      const auto document = nlohmann::json::parse(run.out, nullptr, false);
      ASSERT_FALSE(document.is_discarded()) << label << "\n" << run.out;
      EXPECT_TRUE(document.contains(c.jsonKey)) << label << "\n" << run.out;
    }
  }
  // set had chosen always-on and 4 minutes, and restore wrote them back from the backup. Reading
  // "follow" and 0 now shows that reset really reached the adapter and did not just report
  // success.
  const TactlRun shown = tactl_->Run({"show", "-p", port, "--json"});
  const auto settings = nlohmann::json::parse(shown.out)["settings"];
  EXPECT_EQ(settings["er-signal"], "follow") << "the reset came last";
  EXPECT_EQ(settings["no-traffic-timeout"], 0);
}

// The cause in English as text; as JSON its number and its text in both languages.
TEST_F(TactlTest, InfoGivesTheCauseNumberAndBothTexts) {
  // The simulator starts from a state whose last call ended with cause 34, so no call has to be
  // made to have a cause to report.
  auto tasim =
      StartTasim({"--speed", "any", "--state",
                  StateFile("cause.json", [](auto& model) { model.calls.lastCause = 34; })});
  const TactlRun text = tactl_->Run({"info", "-p", tasim->Link()});
  EXPECT_NE(text.out.find("cause:               #34 No circuit/channel available\n"),
            std::string::npos)
      << text.out;
  const auto document =
      nlohmann::json::parse(tactl_->Run({"info", "-p", tasim->Link(), "--json"}).out);
  EXPECT_EQ(document["cause"]["reported"], "#34");
  EXPECT_EQ(document["cause"]["number"], 34);
  EXPECT_EQ(document["cause"]["text"]["en"], "No circuit/channel available");
  EXPECT_EQ(document["cause"]["text"]["ja"], "利用可回線/チャネルなし");
  EXPECT_TRUE(document["total-charge"].is_number()) << document.dump();
}

// No simulator is needed, since each of these runs fails before an adapter could answer. The exit
// codes tell the reasons apart: 1 for a command line that is refused, 2 for a port that cannot be
// opened.
TEST_F(TactlTest, ErrorsAreJsonObjectsOnStderrWithTheExitCode) {
  const TactlRun run = tactl_->Run({"set", "no-traffic-timeout=11", "--json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.empty());
  const auto error = nlohmann::json::parse(run.err);
  EXPECT_EQ(error["exit"], 1);
  EXPECT_EQ(error["setting"], "no-traffic-timeout");

  const TactlRun missing = tactl_->Run({"info", "-p", "/dev/no-such-adapter"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("/dev/no-such-adapter"), std::string::npos) << missing.err;
  const TactlRun unknown = tactl_->Run({"frobnicate"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.err, "tactl: 'frobnicate' is not a tactl subcommand; see tactl --help\n");
  // Two letters of "show" are swapped, near enough for a suggestion. "frobnicate" above resembles
  // no subcommand, and its message has none.
  const TactlRun typo = tactl_->Run({"shwo", "--json"});
  EXPECT_EQ(nlohmann::json::parse(typo.err)["error"],
            "'shwo' is not a tactl subcommand (did you mean 'show'?); see tactl --help");
}

// However early the command line fails, and wherever --json stands on it: one
// JSON object on stderr, in English under a Japanese locale too.
TEST_F(TactlTest, ErrorsUnderJsonAreOneEnglishObjectWhereverTheFlagStands) {
  tactl_->SetVariable("LANG", "ja_JP.UTF-8");
  // The lines fail at different points: an option's value, an entry number, an empty port, the
  // subcommand itself and a setting's value. The same bad speed is given with --json last and
  // first, because the error's form must not depend on how much of the line was read before it
  // failed.
  const std::vector<std::vector<std::string>> lines = {
      {"info", "--speed", "abc", "--json"},
      {"--json", "info", "--speed", "abc"},
      {"phonebook", "set", "10", "1", "--json"},
      {"info", "--port=", "--json"},
      {"frobnicate", "--json"},
      {"set", "own-address=０３", "--json"},
  };
  for (const std::vector<std::string>& line : lines) {
    const std::string shown = ::testing::PrintToString(line);
    const TactlRun run = tactl_->Run(line);
    EXPECT_EQ(run.exitCode, 1) << shown;
    EXPECT_EQ(run.out, "") << shown;
    const auto error = nlohmann::json::parse(run.err, nullptr, false);
    // The parser takes the whole of stderr as one document. A stray line of text or a second
    // object after the first gives a discarded value, which is no object, so this also proves that
    // there is exactly one.
    ASSERT_TRUE(error.is_object()) << shown << "\n" << run.err;
    EXPECT_EQ(error["exit"], 1) << shown;
    const std::string message = error["error"];
    // English: no Japanese, only the full-width digit quoted from the line.
    EXPECT_EQ(message.find("\xE3"), std::string::npos) << shown << ": " << message;
  }
}

TEST_F(TactlTest, SetIsReadBackAndStored) {
  const std::string state = (folder_ / "state.json").string();
  // The state file does not exist yet. It is loaded below while the simulator still runs, so the
  // values in it got there through --store and not through a save at the simulator's end.
  auto tasim = StartTasim({"--speed", "any", "--state", state});
  const TactlRun run = tactl_->Run({"set", "-p", tasim->Link(), "forced-disconnect-timer=9",
                                    "drop-link-threshold=40", "caller-id=withhold", "--store"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto stored = sim::LoadState(state);
  ASSERT_TRUE(stored);
  // The model has names of its own for the settings: forced-disconnect-timer is dataTransferHours,
  // drop-link-threshold is linkDelThreshold, and caller-id=withhold is the value 0 of
  // callerIdNotify.
  EXPECT_EQ(stored->dataPort.dataTransferHours, 9);
  EXPECT_EQ(stored->multilinkSettings.linkDelThreshold, 40);
  EXPECT_EQ(stored->dataPort.callerIdNotify, 0);
}

TEST_F(TactlTest, ABackupRestoredIntoASecondAdapterGivesItTheSameSettings) {
  const std::string first = StateFile("first.json", [](sim::AdapterModel& m) {
    m.ownAddress = {"0398765432", "77"};
    m.dataPort.subaddressCheck = false;
    m.dataPort.discrimination = 2;
    m.dataPort.noTrafficMinutes = 6;
    m.dataPort.callback = true;
    m.multilinkSettings = {true, 50, 10, 70, 30};
    m.erMode = 2;
    m.phoneBook[7] = {"0987654321", "4"};
  });
  // This adapter is changed in places where the first has factory values, such as phonebook
  // entries 0 and 9 and globalCheck. A restore that wrote just what differs from the factory in
  // the first would leave these behind and fail the comparison.
  const std::string second = StateFile("second.json", [](sim::AdapterModel& m) {
    m.ownAddress = {"0111111111", ""};
    m.dataPort.globalCheck = false;
    m.dataPort.callerIdNotify = 2;
    m.dataPort.dataTransferHours = 8;
    m.phoneBook[0] = {"0222", "2"};
    m.phoneBook[9] = {"0333", ""};
    m.erMode = 1;
  });
  const std::string backup = (folder_ / "backup.json").string();
  {
    // The block ends this simulator before the next one starts, so the backup file is all that
    // passes from one adapter to the other.
    auto tasim = StartTasim({"--speed", "any", "--state", first});
    ASSERT_EQ(tactl_->Run({"backup", "-p", tasim->Link(), backup}).exitCode, 0);
  }
  {
    auto tasim = StartTasim({"--speed", "any", "--state", second});
    // The comparison reads the state files, not the running adapter, so the restored settings have
    // to be stored to show up there.
    const TactlRun run = tactl_->Run({"restore", backup, "--store", "-p", tasim->Link()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  const auto a = sim::LoadState(first);
  const auto b = sim::LoadState(second);
  // Both results are dereferenced from here on, so a state file that could not be loaded has to
  // stop the test.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->ownAddress, a->ownAddress);
  EXPECT_EQ(b->phoneBook, a->phoneBook);
  EXPECT_EQ(b->multilinkSettings, a->multilinkSettings);
  EXPECT_EQ(b->erMode, a->erMode);
  // The list holds pointers to members, which must all have one type. The on/off settings are
  // therefore compared in this loop and the numeric ones in the next.
  for (auto field : {&sim::DataPortSettings::subaddressCheck, &sim::DataPortSettings::globalCheck,
                     &sim::DataPortSettings::callback}) {
    EXPECT_EQ(b->dataPort.*field, a->dataPort.*field);
  }
  for (auto field :
       {&sim::DataPortSettings::discrimination, &sim::DataPortSettings::callerIdNotify,
        &sim::DataPortSettings::noTrafficMinutes, &sim::DataPortSettings::dataTransferHours}) {
    EXPECT_EQ(b->dataPort.*field, a->dataPort.*field);
  }
}

// A bad backup is refused before the port is opened: the adapter hears nothing.
TEST_F(TactlTest, BadBackupsExitOneAndSendNothing) {
  auto tasim = StartTasim();
  ASSERT_EQ(tactl_->Run({"backup", "-p", tasim->Link(), (folder_ / "good.json").string()}).exitCode,
            0);
  const std::string good = Tactl::ReadAll(folder_ / "good.json");
  // Each call parses the good backup afresh, so a case has one thing wrong and the edits do not
  // add up. The ordered type keeps the keys in the order of the file.
  auto edited = [&](auto edit) {
    auto document = nlohmann::ordered_json::parse(good);
    edit(document);
    return document.dump();
  };
  using J = nlohmann::ordered_json;
  struct Case {
    std::string text;
    std::string named;
  };
  // The first text is cut off after its comma, the 35th character of the line, and the message has
  // to point there. The other messages name the place by its path in the document, where list
  // positions count from 0: /phonebook/1/number is the second entry.
  const std::vector<Case> cases = {
      {"{\"format\": \"tactl-settings-backup\",", "not JSON: the text ends at line 1, column 35"},
      {edited([](J& d) { d["version"] = 7; }), "/version"},
      {edited([](J& d) { d.erase("version"); }), "/version"},
      {edited([](J& d) { d["settings"]["volume"] = 3; }), "/settings/volume"},
      {edited([](J& d) { d["settings"]["throughput-bod"] = true; }), "/settings/throughput-bod"},
      {edited([](J& d) { d["settings"]["add-link-threshold"] = 95; }),
       "/settings/add-link-threshold"},
      {edited([](J& d) { d["settings"]["own-subaddress"] = std::string(20, '5'); }),
       "/settings/own-subaddress"},
      {edited([](J& d) { d["phonebook"][1]["number"] = "0459/876543"; }), "/phonebook/1/number"},
  };
  // Making the good backup has already put command lines in this log, so the check compares with
  // its content now and not with an empty log.
  const std::string logBefore = LogOf(1);
  for (const Case& c : cases) {
    const TactlRun run =
        tactl_->Run({"restore", WriteFile("bad.json", c.text), "-p", tasim->Link()});
    EXPECT_EQ(run.exitCode, 1) << c.named << "\n" << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
  EXPECT_EQ(
      tactl_->Run({"restore", (folder_ / "none.json").string(), "-p", tasim->Link()}).exitCode, 1);
  EXPECT_EQ(LogOf(1), logBefore) << "a command line reached the adapter";
}

TEST_F(TactlTest, ADryRunPrintsTheLinesAndSendsNone) {
  // Creates an empty file just to get its path; the backup below then replaces it.
  const std::string backup = WriteFile("backup.json", "");
  {
    auto tasim = StartTasim();
    ASSERT_EQ(tactl_->Run({"backup", "-p", tasim->Link(), backup}).exitCode, 0);
  }
  // A second simulator has a log of its own, log2, which the backup's command lines are not in. It
  // can therefore be expected to stay empty.
  auto tasim = StartTasim();
  const TactlRun run =
      tactl_->Run({"restore", backup, "--dry-run", "--store", "-p", tasim->Link()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Looking for neighbouring lines in one string checks their order too. The adapter's own address
  // comes directly before AT$N6=1.
  EXPECT_NE(run.out.find("AT#Z0312345678/12\nAT$N6=1\n"), std::string::npos) << run.out;
  // Phonebook entry 9 is empty and still gets a line, so that a restore clears what the adapter
  // had there. The line added by --store follows it, since storing earlier would miss the entries.
  EXPECT_NE(run.out.find("AT&Z9=\nAT$S\n"), std::string::npos) << run.out;
  EXPECT_EQ(LogOf(2), "");
}

TEST_F(TactlTest, AnAdapterThatGoesSilentMidRestoreNamesTheSetting) {
  const std::string backup = WriteFile("backup.json", "");
  {
    auto tasim = StartTasim();
    ASSERT_EQ(tactl_->Run({"backup", "-p", tasim->Link(), backup}).exitCode, 0);
  }
  // The line goes dead after the handshake and about half a dozen settings lines.
  auto tasim = StartTasim({"--speed", "any", "--fault", "hangup-after=8"});
  const TactlRun run = tactl_->Run({"restore", backup, "-p", tasim->Link()});
  EXPECT_EQ(run.exitCode, 3) << "silence, not a refusal\n" << run.err;
  // Three settings are accepted because the one being written at the eighth line depends on how
  // many lines the handshake took. The text must read like "writing caller-id (AT", with the
  // command line following the setting's name.
  const auto namesOneOf = [&](std::initializer_list<const char*> settings) {
    return std::any_of(settings.begin(), settings.end(), [&](const char* setting) {
      return run.err.find("writing " + std::string(setting) + " (AT") != std::string::npos;
    });
  };
  EXPECT_TRUE(namesOneOf({"caller-id", "free-callback", "no-traffic-timeout"})) << run.err;
}

TEST_F(TactlTest, TheTestImageIsRefusedWithoutTheFlagBeforeThePortOpens) {
  auto tasim = StartTasim();
  // The file has 1000 bytes where an image has 29392, and the message must give the size that was
  // expected.
  const std::string image = WriteFile("short.bin", std::string(1000, '\0'));
  const TactlRun wrongSize =
      tactl_->Run({"update", "--yes", "--image", image, "-p", tasim->Link()});
  EXPECT_EQ(wrongSize.exitCode, 1);
  EXPECT_NE(wrongSize.err.find("29392"), std::string::npos) << wrongSize.err;
  // The refusal without --test-image belongs to builds that carry the test image. Another build
  // would go on to a real update here, so the run is left out for it.
  if (kFirmwareIsTestImage) {
    const TactlRun run = tactl_->Run({"update", "--yes", "-p", tasim->Link()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--test-image"), std::string::npos) << run.err;
  }
  // Standard input is /dev/null by default, so there is nobody to answer a question. Without --yes
  // the update must then refuse and not take silence for consent.
  EXPECT_EQ(tactl_->Run({"update", "--test-image", "-p", tasim->Link()}).exitCode, 1)
      << "no terminal to ask on and no --yes";
  EXPECT_EQ(LogOf(1), "");
}

TEST_F(TactlTest, TheTraceHoldsBothDirections) {
  auto tasim = StartTasim();
  const std::string trace = (folder_ / "trace.txt").string();
  ASSERT_EQ(tactl_->Run({"info", "-p", tasim->Link(), "--trace", trace}).exitCode, 0);
  const std::string text = Tactl::ReadAll(trace);
  // The trace writes a carriage return as the two characters \r and doubles a backslash. The line
  // AT\L0 therefore stands in it as AT\\L0\r, and each backslash is doubled once more in the
  // literals here.
  EXPECT_NE(text.find("> ATE1Q0V1I4\\r"), std::string::npos) << text;
  EXPECT_NE(text.find("< "), std::string::npos) << text;
  EXPECT_NE(text.find("> AT\\\\L0\\r"), std::string::npos) << text;
}

// A result that cannot be written is a failure, never a silent exit 0.
TEST_F(TactlTest, OutputThatCannotBeWrittenIsAFailure) {
  auto tasim = StartTasim();
  const std::vector<std::vector<std::string>> commands = {
      {"backup"},
      {"backup", "-"},
      {"show"},
      {"info"},
      {"phonebook", "list"},
      {"show", "--json"},
      {"info", "--json"},
      {"ports"},
      {"ports", "--json"},
      {"--help"},
  };
  // The loop takes a copy, because options are put in front of each command.
  for (std::vector<std::string> args : commands) {
    // Before the subcommand: the options of tactl itself, which ports takes too.
    args.insert(args.begin(), {"-q", "-p", tasim->Link()});
    // /dev/full opens like any file but fails each write with "No space left on device". Output
    // may sit in a buffer until the program ends, so tactl has to check the final flush as well to
    // notice this.
    const TactlRun run = tactl_->Run(args, TactlStreams::StdoutTo("/dev/full"));
    EXPECT_EQ(run.exitCode, 1) << args.front() << "\n" << run.err;
    EXPECT_NE(run.err.find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << args.front() << "\n"
        << run.err;
  }
}

// A reader that goes away ends tactl as it ends other tools: by SIGPIPE, without a word.
TEST_F(TactlTest, AClosedPipeEndsTactlQuietly) {
  auto tasim = StartTasim();
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  // The read end is already closed, so the first write raises SIGPIPE whatever the timing. The
  // write end stays open in the test until the run is over, as tactl is started with it.
  const TactlRun run = tactl_->Run({"info", "-q", "-p", tasim->Link()},
                                   TactlStreams::StdoutToDescriptor(pipeEnds[1]));
  ::close(pipeEnds[1]);
  EXPECT_EQ(run.signal, SIGPIPE) << run.exitCode << "\n" << run.err;
  // -q keeps the notes about the connection off stderr, so anything found here would be a
  // complaint about the pipe.
  EXPECT_EQ(run.err, "");
}

// A trace that stops being written (a full disk; here a file size limit) fails the run.
TEST_F(TactlTest, ATraceThatCannotBeWrittenWholeIsAFailure) {
  auto tasim = StartTasim();
  const std::string trace = (folder_ / "trace.txt").string();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Just the soft limit is lowered. The hard limit stays as it was, so the test may raise its own
  // limit again afterwards.
  rlimit small = saved;
  small.rlim_cur = 600;  // more than the result, less than the trace
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);  // inherited: EFBIG instead of death
  ::setrlimit(RLIMIT_FSIZE, &small);
  // A child takes over the file size limit and the ignored signal from the process that starts it.
  // Start and Wait are called apart so that the test has its own settings back right after the
  // start, while tactl keeps the small limit for its whole run.
  const auto tactl = tactl_->Start({"info", "-q", "-p", tasim->Link(), "--trace", trace});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);
  const TactlRun run = tactl_->Wait(*tactl);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("the trace could not be written whole: File too large"), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("firmware:"), std::string::npos) << "the command itself went through";
}

// Only tactl's own files get folders made for them.
TEST_F(TactlTest, ABackupIntoAFolderThatDoesNotExistIsRefused) {
  auto tasim = StartTasim();
  // Creating the misspelled folder would put the backup where nobody looks for it and hide the
  // mistake.
  const std::string typo = (folder_ / "bakcups/x7.json").string();
  const TactlRun run = tactl_->Run({"backup", typo, "-p", tasim->Link()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "bakcups"));
  EXPECT_EQ(LogOf(1), "") << "refused before the adapter was read";
}

// The trace never takes the place of a file the command reads or writes, of a
// link's target, or of something that is not a file; and it is refused before
// anything in it changes.
TEST_F(TactlTest, ATracePathThatIsNoPlaceForATraceIsRefused) {
  auto tasim = StartTasim();
  const std::string backup = (folder_ / "x7.json").string();
  ASSERT_EQ(tactl_->Run({"backup", backup, "-p", tasim->Link()}).exitCode, 0);
  const std::string saved = Tactl::ReadAll(backup);
  // The image has the right length, so the run cannot be refused for its size. The repeated byte
  // makes a change to the file easy to find afterwards.
  const std::string image = WriteFile("fw.img", std::string(kFirmwareImageLength, '\x55'));
  // A trace written through this link would replace the backup it points to.
  fs::create_symlink(backup, folder_ / "link.txt");
  // Opening a FIFO for writing waits for a reader, and there is none here, so tactl must look at
  // the kind of file before it opens it.
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string why;
  };
  const std::vector<Case> cases = {
      {{"--trace", backup, "restore", backup}, "which this command uses"},
      {{"--trace", backup, "restore", "-"}, "which this command uses"},
      {{"--trace", backup, "backup", backup}, "which this command uses"},
      {{"--trace", image, "update", "--yes", "--image", image}, "which this command uses"},
      {{"--trace", (folder_ / "link.txt").string(), "info"}, "symbolic link"},
      {{"--trace", fifo, "info"}, "not a regular file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-p", tasim->Link()});
    // Standard input is the backup file for all the cases, but it matters for "restore -". There
    // the trace's path is not on the command line as an input, and tactl has to notice that it is
    // the file standard input reads from.
    const TactlRun run = tactl_->Run(args, TactlStreams::StdinFrom(backup));
    EXPECT_EQ(run.exitCode, 1) << c.args[2] << "\n" << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << c.args[2] << "\n" << run.err;
  }
  EXPECT_EQ(Tactl::ReadAll(backup), saved);
  EXPECT_EQ(Tactl::ReadAll(image), std::string(kFirmwareImageLength, '\x55'));

  const std::string trace = (folder_ / "new-trace.txt").string();
  ASSERT_EQ(tactl_->Run({"store", "-p", tasim->Link(), "--trace", trace}).exitCode, 0);
  // A new trace may be read and written by its owner and by nobody else, since it holds everything
  // that went over the line.
  EXPECT_EQ(fs::status(trace).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// tactl's own output never costs a file: the trace is not written where
// standard output goes, a refused command creates nothing, a read-only backup
// is refused before the adapter is read, and a replaced one keeps its mode.
TEST_F(TactlTest, TactlsOwnOutputLosesNoFile) {
  auto tasim = StartTasim();
  const std::string port = tasim->Link();
  const std::string both = (folder_ / "both.json").string();
  // The same file is standard output and the trace. Two writers on one file would spoil both the
  // backup and the trace.
  const TactlRun same =
      tactl_->Run({"backup", "-", "--trace", both, "-p", port}, TactlStreams::StdoutTo(both));
  EXPECT_EQ(same.exitCode, 1) << same.err;
  EXPECT_NE(same.err.find("is where standard output goes"), std::string::npos) << same.err;

  const fs::path fresh = folder_ / "new.json";
  // Neither file exists yet, so comparing existing files would not show that the two are one. The
  // paths themselves have to be compared, and the refusal must not leave a new file behind.
  EXPECT_EQ(tactl_->Run({"backup", fresh.string(), "--trace", fresh.string(), "-p", port}).exitCode,
            1);
  EXPECT_FALSE(fs::exists(fresh));
  const fs::path trace = folder_ / "trace.txt";
  // The backup is broken JSON. It has to be checked before the trace is opened, or the refused
  // command would leave an empty trace.
  EXPECT_EQ(
      tactl_->Run({"restore", WriteFile("bad.json", "{"), "--trace", trace.string(), "-p", port})
          .exitCode,
      1);
  EXPECT_FALSE(fs::exists(trace)) << "a trace of nothing, made by a refused command";

  const std::string kept = WriteFile("kept.json", "{\"kept\": true}");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Replacing a file takes rights on its folder and not on the file, so the system alone would not
  // protect this one. tactl has to look at the mode itself.
  fs::permissions(kept, readOnly);
  const TactlRun refused = tactl_->Run({"backup", kept, "-p", port});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
  EXPECT_EQ(Tactl::ReadAll(kept), "{\"kept\": true}");
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, readOnly);
  EXPECT_EQ(LogOf(1), "") << "refused before the adapter heard anything";

  const std::string shared = WriteFile("shared.json", "old");
  // Mode 0640 is neither the 0600 of a private file nor the common 0644, so finding it again below
  // shows that it was carried over from the old file.
  const fs::perms groupReads =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(shared, groupReads);
  ASSERT_EQ(tactl_->Run({"backup", shared, "-p", port}).exitCode, 0);
  EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all, groupReads);
  EXPECT_TRUE(Tactl::ReadAll(shared).starts_with("{")) << Tactl::ReadAll(shared);
}

// Port names and devices as they can be kept: an empty port is no port (a
// script's empty variable, never the default adapter), COMn in any case, and
// no device whose name would write lines of its own into ports.conf.
TEST_F(TactlTest, PortNamesAndDevicesAreTakenOnlyAsTheyCanBeKept) {
  auto tasim = StartTasim();
  const fs::path zel = tactl_->ConfigFolder() / "ZEL";
  fs::create_directories(zel);
  // COM1 leads to a working adapter and is also the default port. If an empty port fell back to
  // the default, store would succeed, so exit 1 below proves that it does not.
  const std::string mapping = "[Ports]\nCOM1=" + tasim->Link() + "\n";
  std::ofstream(zel / "ports.conf") << mapping;
  std::ofstream(zel / "tactl.conf") << "[Setting]\nPort=COM1\n";
  // The empty value is given as a word of its own and joined with =, before and after the
  // subcommand, as these can take different ways through the parsing.
  const std::vector<std::vector<std::string>> empty = {
      {"store", "-p", ""}, {"store", "--port", ""}, {"--port=", "store"}, {"store", "--port="}};
  for (const std::vector<std::string>& line : empty) {
    const TactlRun run = tactl_->Run(line);
    EXPECT_EQ(run.exitCode, 1) << ::testing::PrintToString(line) << "\n" << run.err;
  }
  // Written as it is, this name would add a second [Ports] section and another COM1 line to
  // ports.conf. The link leads to a working adapter, so the refusal can come just from the name
  // and not from a device that does not answer.
  const fs::path hostile = folder_ / "x\n[Ports]\nCOM1=x";
  fs::create_symlink(tasim->Link(), hostile);
  const TactlRun detect = tactl_->Run({"detect", hostile.string(), "--write", "COM7"});
  EXPECT_EQ(detect.exitCode, 1) << detect.err;
  // The line breaks of the name appear as backslash and n, so the message stays on one line.
  EXPECT_NE(detect.err.find("x\\n[Ports]\\nCOM1=x cannot be written to ports.conf"),
            std::string::npos)
      << detect.err;
  EXPECT_EQ(Tactl::ReadAll(zel / "ports.conf"), mapping);
  EXPECT_EQ(LogOf(1), "") << "refused before anything was sent";

  const auto lower = nlohmann::json::parse(tactl_->Run({"info", "-p", "com1", "--json"}).out);
  EXPECT_EQ(lower["port"], "COM1");
  EXPECT_EQ(lower["device"], tasim->Link());
  const auto byPath =
      nlohmann::json::parse(tactl_->Run({"info", "-p", tasim->Link(), "--json"}).out);
  // A device given by its path is reported without a port name, even though COM1 stands for the
  // same device in ports.conf.
  EXPECT_TRUE(byPath["port"].is_null()) << byPath.dump();
}

// Two names of one device (the same twice, a link and its target) are one device.
TEST_F(TactlTest, ADeviceNamedTwiceIsTriedOnce) {
  auto tasim = StartTasim();
  const std::string link = (folder_ / "adapter").string();
  fs::create_symlink(tasim->Link(), link);
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{tasim->Link(), tasim->Link()}, {link, tasim->Link()}}) {
    std::vector<std::string> args = {"detect"};
    args.insert(args.end(), names.begin(), names.end());
    args.insert(args.end(), {"--write", "com3", "--json"});
    const TactlRun run = tactl_->Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["ports"].size(), 1u) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.out)["written"]["port"], "COM3") << run.out;
    // The note names the skipped device first and then the one it repeats. "com3" was given in
    // lower case and is written as COM3.
    EXPECT_NE(run.err.find(names[1] + " is the same device as " + names[0]), std::string::npos)
        << run.err;
  }
}

// What an error quotes: JSON's own escapes in JSON, tactl's in text, where a
// control or a character that turns the text around is never shown as it is.
TEST_F(TactlTest, QuotedControlsAreJsonEscapesInJsonAndEscapedInText) {
  const TactlRun json = tactl_->Run({"set", "own-address=03\x1B[2J", "--json"});
  EXPECT_NE(json.err.find("\\u001b"), std::string::npos) << json.err;
  // tactl's own \x1B form must not get into JSON. Its backslash would be escaped again, and a
  // reader would get four characters of text instead of the control character.
  EXPECT_EQ(json.err.find("\\x1B"), std::string::npos) << json.err;
  EXPECT_NE(nlohmann::json::parse(json.err)["error"].get<std::string>().find('\x1B'),
            std::string::npos);
  const TactlRun text = tactl_->Run({"set", "own-address=03\x1B[2J"});
  EXPECT_NE(text.err.find("\"\\x1B\""), std::string::npos) << text.err;
  EXPECT_EQ(text.err.find('\x1B'), std::string::npos) << text.err;
  // The three bytes are U+202E, which makes the text after it run from right to left. The literal
  // is split before the 5 because a hex escape takes all the hex digits that follow, and \xAE5
  // would be read as one number.
  const TactlRun bidi = tactl_->Run({"set",
                                     "no-traffic-timeout=\xE2\x80\xAE"
                                     "5"});
  EXPECT_NE(bidi.err.find("\"\\u202E5\""), std::string::npos) << bidi.err;
  EXPECT_EQ(bidi.err.find("\xE2\x80\xAE"), std::string::npos) << bidi.err;
}

// Another tactl holding the speed memory: a terminal hears why nothing happens.
TEST_F(TactlTest, OnATerminalAWaitForTheSpeedMemoryIsSaid) {
  auto tasim = StartTasim();
  const fs::path memory = tactl_->CacheFolder() / "ZEL/tactl-speeds.conf";
  fs::create_directories(memory.parent_path());
  // O_CLOEXEC keeps this descriptor out of the tactl started below. An flock lasts until every
  // copy of its descriptor is closed, so an inherited copy would hold the lock even after the
  // close here.
  const int lock = ::open((memory.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  PtyPair terminal;
  ASSERT_TRUE(terminal.ok());
  winsize wide{};
  wide.ws_col = 400;  // the whole status on one line
  ASSERT_EQ(::ioctl(terminal.master(), TIOCSWINSZ, &wide), 0);
  const auto tactl =
      tactl_->Start({"store", "-p", tasim->Link()}, TactlStreams::StderrTo(terminal.SlavePath()));
  const std::string said = "Waiting for another program to finish with " + memory.string() + "…";
  std::string shown;
  // The message may arrive in pieces, so the reads are joined and the whole is searched. The loop
  // ends as soon as the message is complete, or after 50 tries.
  for (int i = 0; i < 50 && shown.find(said) == std::string::npos; ++i) {
    shown += terminal.Receive(200);
  }
  ::close(lock);
  // tactl is held up by the lock, so the lock has to be released before its end is waited for.
  // Exit 0 shows that it then went on with its work.
  EXPECT_EQ(tactl_->Wait(*tactl).exitCode, 0);
  EXPECT_NE(shown.find(said), std::string::npos) << shown;
}

// Japanese in the locale's own charset (EUC-JP, Shift_JIS); English where the
// charset has no Japanese; JSON in UTF-8 whatever the charset.
TEST_F(TactlTest, JapaneseInTheLocalesCharsetElseEnglish) {
  const std::string japanese =
      "tactl: /dev/no-such-adapter をオープンできません: ファイルまたはフォルダーがありません\n";
  const std::string english =
      "tactl: cannot open /dev/no-such-adapter: No such file or directory\n";
  const auto converted = [](const std::string& utf8, const char* charset) {
    const iconv_t converter = ::iconv_open(charset, "UTF-8");
    // The Japanese characters of this message take three bytes in UTF-8 and two in either charset,
    // so twice the length is ample. iconv counts toLeft down as it writes, and the resize below
    // cuts off what was not used.
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    EXPECT_NE(::iconv(converter, &in, &inLeft, &to, &toLeft), static_cast<std::size_t>(-1));
    ::iconv_close(converter);
    out.resize(out.size() - toLeft);
    return out;
  };
  const std::pair<const char*, std::string> locales[] = {
      {"ja_JP.eucJP", converted(japanese, "EUC-JP")},
      {"ja_JP.SJIS", converted(japanese, "SHIFT_JIS")},
      {"ja_JP.UTF-8", japanese},
      {"ja_JP.ISO-8859-1", english},
  };
  for (const auto& [locale, told] : locales) {
    // SetVariable adds to a list and replaces nothing, so without this the LANG of the rounds
    // before would stay in it.
    tactl_->ClearVariables();
    tactl_->SetVariable("LANG", locale);
    EXPECT_EQ(tactl_->Run({"info", "-p", "/dev/no-such-adapter"}).err, told) << locale;
    // The full-width zero is quoted in the message and comes back as the same UTF-8 bytes, even in
    // the locales whose charset is a different one.
    const TactlRun json = tactl_->Run({"set", "own-address=０", "--json"});
    EXPECT_NE(nlohmann::json::parse(json.err)["error"].get<std::string>().find("\"０\""),
              std::string::npos)
        << locale << ": " << json.err;
  }
}

TEST_F(TactlTest, StandardInputHasTheSameLimitAsABackupFile) {
  // /dev/zero has no end, so tactl has to stop at the limit while it reads and cannot measure the
  // input afterwards.
  const TactlRun run =
      tactl_->Run({"restore", "-", "-p", "/dev/null"}, TactlStreams::StdinFrom("/dev/zero"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("standard input is too large"), std::string::npos) << run.err;
}

// Ports are COM1 to COM9, in tactl as in the windows programs.
TEST_F(TactlTest, PortNamesBeyondComNineAreRefused) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"info", "-p", "COM10"},
                                             {"info", "-p", "COM0"},
                                             {"detect", "/dev/null", "--write", "COM10"},
                                             {"detect", "/dev/null", "--write", "COM99"}}) {
    // Exit 1 means that the name itself is refused. Taking COM10 as a device that cannot be opened
    // would give exit 2.
    const TactlRun run = tactl_->Run(args);
    EXPECT_EQ(run.exitCode, 1) << args[2] << "\n" << run.err;
    EXPECT_NE(run.err.find("COM1 to COM9"), std::string::npos) << run.err;
  }
}

// Control characters in a backup reach the terminal only as escapes.
TEST_F(TactlTest, ControlCharactersFromInputAreShownEscaped) {
  auto tasim = StartTasim();
  const std::string backup = (folder_ / "x7.json").string();
  ASSERT_EQ(tactl_->Run({"backup", backup, "-p", tasim->Link()}).exitCode, 0);
  auto document = nlohmann::ordered_json::parse(Tactl::ReadAll(backup));
  // A title, a cleared screen and a NUL that would cut the message short.
  const char hostile[] =
      "03\x1B]0;owned\x07\x1B[2J\x00"
      "12";
  // The length is given because a C string would end at the NUL. sizeof is 20 with the terminator,
  // so 19 characters are taken, where a plain conversion would stop after 16. The literal is in
  // two parts so that the 12 is not read as part of the escape \x00.
  document["phonebook"][1]["number"] = std::string(hostile, sizeof hostile - 1);
  const std::string bad = WriteFile("bad.json", document.dump());
  const TactlRun run = tactl_->Run({"restore", bad, "-p", tasim->Link()});
  EXPECT_EQ(run.exitCode, 1);
  // The NUL becomes \x00 and the digits 12 follow it, which reads as \x0012. Their presence shows
  // that the message was not cut at the NUL.
  EXPECT_NE(run.err.find("\"03\\x1B]0;owned\\x07\\x1B[2J\\x0012\""), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\0'), std::string::npos) << run.err;
}

// Every example of docs/json.md, run against tasim: the documented keys are
// exactly the printed ones. (update's is checked by the realtime update test.)
TEST_F(TactlTest, TheDocumentedJsonHasThePrintedKeys) {
  auto tasim = StartTasim();
  const fs::path zel = tactl_->ConfigFolder() / "ZEL";
  fs::create_directories(zel);
  // COM1 is set up as the default port, so examples that name no port reach the simulator too.
  std::ofstream(zel / "ports.conf") << "[Ports]\nCOM1=" << tasim->Link() << "\n";
  std::ofstream(zel / "tactl.conf") << "[Setting]\nPort=COM1\n";
  const std::vector<JsonExample> examples = ReadJsonExamples(DOCS_PATH "/json.md");
  // If the document's format changed and no examples were recognised, the loop would have nothing
  // to check and the test would pass. The lower bound prevents that.
  ASSERT_GE(examples.size(), 15u);
  for (const JsonExample& example : examples) {
    std::vector<std::string> args = example.args;
    const std::string shown = ::testing::PrintToString(args);
    if (args.front() == "update") continue;
    ASSERT_FALSE(example.document.is_discarded()) << shown;
    // DEVICE in an example stands for the simulator's link, and names of .json files are moved
    // into the test's folder so that nothing is written to the working directory.
    for (std::string& arg : args) {
      if (arg == "DEVICE") arg = tasim->Link();
      if (arg.ends_with(".json")) arg = (folder_ / arg).string();
    }
    const TactlRun run = tactl_->Run(args);
    // An example whose document has an "error" key describes a failure. Its command must then end
    // with a code other than 0, and its JSON is read from stderr instead of stdout.
    const bool fails = example.document.contains("error");
    EXPECT_EQ(run.exitCode == 0, !fails) << shown << "\n" << run.err;
    const auto printed = nlohmann::json::parse(fails ? run.err : run.out, nullptr, false);
    ASSERT_FALSE(printed.is_discarded()) << shown << "\n" << run.out << run.err;
    // The sets of keys have to be equal, so a key missing from the document fails as much as one
    // tactl no longer prints. Values are not compared, since they differ from run to run.
    EXPECT_EQ(KeyPaths(printed), KeyPaths(example.document)) << shown << "\n" << printed.dump(1);
  }
}

// On a terminal, stderr shows the connection while it is being made, then
// clears it; nothing of it with -q or --json, or into a file.
TEST_F(TactlTest, OnATerminalTheConnectionIsShownAndThenCleared) {
  auto tasim = StartTasim();
  PtyPair terminal;
  ASSERT_TRUE(terminal.ok());
  const TactlStreams toTerminal = TactlStreams::StderrTo(terminal.SlavePath());
  ASSERT_EQ(tactl_->Run({"store", "-p", tasim->Link()}, toTerminal).exitCode, 0);
  const std::string shown = terminal.Receive(1000);
  // The status starts with a carriage return, so each new one is drawn over the one before on the
  // same line.
  const std::string status = "\rConnecting to " + tasim->Link() + "…";
  const auto connecting = shown.find(status);
  ASSERT_NE(connecting, std::string::npos) << shown;
  EXPECT_NE(shown.find(status + " 230400 bit/s", connecting), std::string::npos) << shown;
  // Cleared: the last status is covered with spaces before the note begins.
  const auto found = shown.find("adapter found");
  ASSERT_NE(found, std::string::npos) << shown;
  // Searching backwards from the note finds the last status. Between the two there must be a
  // return to the start of the line and spaces over the old text, or its tail would stay visible
  // behind the note.
  const auto lastStatus = shown.rfind("bit/s", found);
  ASSERT_NE(lastStatus, std::string::npos) << shown;
  EXPECT_NE(shown.substr(lastStatus, found - lastStatus).find("\r          "), std::string::npos)
      << shown;

  for (const std::vector<std::string>& quiet : {std::vector<std::string>{"-q"}, {"--json"}}) {
    std::vector<std::string> args = {"store", "-p", tasim->Link()};
    args.insert(args.end(), quiet.begin(), quiet.end());
    ASSERT_EQ(tactl_->Run(args, toTerminal).exitCode, 0);
    EXPECT_EQ(terminal.Receive(200).find("Connecting"), std::string::npos) << quiet[0];
  }
  const TactlRun toFile = tactl_->Run({"store", "-p", tasim->Link()});
  EXPECT_EQ(toFile.err.find("Connecting"), std::string::npos) << toFile.err;
  EXPECT_EQ(toFile.err.find('\r'), std::string::npos) << toFile.err;
}

// detect --write COMn makes COMn tactl's default: a plain info reaches the
// adapter found, whatever taconfig keeps as its own port.
TEST_F(TactlTest, AfterDetectWriteAPlainCommandReachesTheAdapterFound) {
  auto tasim = StartTasim();
  const fs::path zel = tactl_->ConfigFolder() / "ZEL";
  fs::create_directories(zel);
  std::ofstream(zel / "taconfig.conf") << "[Setting]\nPort=COM2\n";
  // tactl has no port file of its own yet and there is no ports.conf. Exit 2 at this point shows
  // that the success further down comes from detect --write.
  EXPECT_EQ(tactl_->Run({"info"}).exitCode, 2) << "COM2 is /dev/ttyS1, no adapter";
  const TactlRun detect = tactl_->Run({"detect", tasim->Link(), "--write", "COM1"});
  ASSERT_EQ(detect.exitCode, 0) << detect.err;
  EXPECT_NE(detect.out.find("COM1 is now tactl's default port"), std::string::npos) << detect.out;
  EXPECT_NE(detect.out.find("taconfig and taupdate keep the port they have"), std::string::npos)
      << detect.out;
  const TactlRun info = tactl_->Run({"info"});
  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("(COM1)"), std::string::npos) << info.out;
  // Both files are compared whole: detect --write gives tactl its own port and leaves taconfig's
  // file exactly as it was.
  EXPECT_EQ(Tactl::ReadAll(zel / "taconfig.conf"), "[Setting]\nPort=COM2\n");
  EXPECT_EQ(Tactl::ReadAll(zel / "tactl.conf"), "[Setting]\nPort=COM1\n");
}

// A port another program holds is "in use", exit 2, in detect as everywhere.
TEST_F(TactlTest, APortInUseIsExitTwo) {
  auto tasim = StartTasim();
  // Held as the programs hold a port: open, and locked for exclusive use.
  const int holder = ::open(tasim->Link().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // flock is advisory: the system would still let tactl open the port, so tactl has to ask for the
  // lock itself to find out.
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  const TactlRun detect = tactl_->Run({"detect", tasim->Link()});
  const TactlRun info = tactl_->Run({"info", "-p", tasim->Link()});
  ::close(holder);
  EXPECT_EQ(detect.exitCode, 2) << detect.out << detect.err;
  // detect reports the state of each port as its result, on stdout. For info the same condition is
  // an error and goes to stderr.
  EXPECT_NE(detect.out.find("in use"), std::string::npos) << detect.out;
  EXPECT_EQ(info.exitCode, 2) << info.err;
  EXPECT_NE(info.err.find("in use"), std::string::npos) << info.err;
}

// Every help: option values by name, no parser type names, the options that
// apply, rows within 80 columns.
TEST_F(TactlTest, EveryHelpFitsAndNamesItsValues) {
  const std::vector<std::vector<std::string>> commands = {
      {},         {"ports"},       {"detect"},    {"info"},
      {"show"},   {"set"},         {"phonebook"}, {"phonebook", "set"},
      {"backup"}, {"restore"},     {"update"},    {"reset"},
      {"store"},  {"clear-charge"}};
  for (std::vector<std::string> args : commands) {
    const std::string shown = "tactl " + ::testing::PrintToString(args);
    args.push_back("--help");
    const TactlRun run = tactl_->Run(args);
    ASSERT_EQ(run.exitCode, 0) << shown << run.err;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      // Bytes are counted here. That gives the columns of plain English text; the test of the
      // Japanese help has to measure the display width instead.
      EXPECT_LT(line.size(), 80u) << shown << ": " << line;
    }
    // These are words a command line parser prints by itself for types, ranges and required
    // options. The leading spaces keep them from matching inside longer words.
    for (const char* parserWord : {" TEXT", " INT", "REQUIRED", " in [", "{230400"}) {
      EXPECT_EQ(run.out.find(parserWord), std::string::npos) << shown << ": " << parserWord;
    }
  }
  const std::string ports = tactl_->Run({"ports", "--help"}).out;
  EXPECT_EQ(ports.find("--trace"), std::string::npos) << ports;
  EXPECT_EQ(ports.find("--port"), std::string::npos) << ports;
  EXPECT_NE(tactl_->Run({"info", "--help"}).out.find("-p, --port COMn|DEVICE"), std::string::npos);
  EXPECT_NE(tactl_->Run({"phonebook", "set", "--help"}).out.find("set N NUMBER[/SUB]"),
            std::string::npos);
  EXPECT_EQ(tactl_->Run({"--version"}).out, "tactl 1.10\n");
}

// The locale chooses the language of messages and help; JSON and a C locale stay English.
TEST_F(TactlTest, JapaneseWhenTheLocaleAsksForIt) {
  tactl_->SetVariable("LANG", "ja_JP.UTF-8");
  const TactlRun japanese = tactl_->Run({"info", "-p", "/dev/no-such-adapter"});
  EXPECT_EQ(japanese.exitCode, 2);
  EXPECT_EQ(
      japanese.err,
      "tactl: /dev/no-such-adapter をオープンできません: ファイルまたはフォルダーがありません\n");
  const TactlRun json = tactl_->Run({"info", "-p", "/dev/no-such-adapter", "--json"});
  EXPECT_EQ(nlohmann::json::parse(json.err)["error"],
            "cannot open /dev/no-such-adapter: No such file or directory");
  const TactlRun help = tactl_->Run({"set", "--help"});
  EXPECT_NE(help.out.find("詳細設定"), std::string::npos) << help.out;
  std::istringstream lines(help.out + tactl_->Run({"--help"}).out);
  for (std::string line; std::getline(lines, line);) {
    // A Japanese character takes three bytes but two columns, so 詳細設定 is 12 bytes long and 8
    // columns wide. Counting bytes would reject lines that fit.
    EXPECT_LT(cli::DisplayWidth(line), 80u) << line;
  }
  // LANG is still set to Japanese. LC_ALL takes precedence over it, so English here shows that
  // tactl follows the usual order of the locale variables.
  tactl_->SetVariable("LC_ALL", "C");
  EXPECT_EQ(tactl_->Run({"info", "-p", "/dev/no-such-adapter"}).err,
            "tactl: cannot open /dev/no-such-adapter: No such file or directory\n");
}

// --- Tests that wait real seconds -------------------------------------------

TEST_F(TactlTest, RealtimeTheRememberedSpeedIsTriedFirst) {
  // The simulator answers at 115200 alone. The first run has to find that speed and remember it,
  // and the second is traced to see where it begins. A search without a memory starts at 230400,
  // so 115200 as the first speed can come just from the memory.
  auto tasim = StartTasim({"--speed", "115200"});
  const std::string trace = (folder_ / "trace.txt").string();
  ASSERT_EQ(tactl_->Run({"store", "-p", tasim->Link()}).exitCode, 0);
  ASSERT_EQ(tactl_->Run({"store", "-p", tasim->Link(), "--trace", trace}).exitCode, 0);
  const std::string text = Tactl::ReadAll(trace);
  const auto firstSpeed = text.find("# speed ");
  ASSERT_NE(firstSpeed, std::string::npos) << text;
  EXPECT_EQ(text.substr(firstSpeed, 14), "# speed 115200") << text;
}

TEST_F(TactlTest, RealtimeASilentAdapterIsNoAdapter) {
  auto tasim = StartTasim({"--fault", "silent"});
  // Giving one speed spares the wait for the others. The port opens but nothing answers, which is
  // exit 3 and not the 2 of a port that cannot be opened.
  const TactlRun run = tactl_->Run({"info", "--speed", "9600", "-p", tasim->Link()});
  EXPECT_EQ(run.exitCode, 3) << run.err;
}

// A silent adapter: the terminal hears within a second what is being tried,
// and the exit-3 message tells silence from noise and from a refusal.
TEST_F(TactlTest, RealtimeNoAdapterTellsWhatCameBack) {
  {
    auto tasim = StartTasim({"--fault", "silent"});
    PtyPair terminal;
    ASSERT_TRUE(terminal.ok());
    const auto tactl = tactl_->Start({"info", "--speed", "9600", "-p", tasim->Link()},
                                     TactlStreams::StderrTo(terminal.SlavePath()));
    const auto start = std::chrono::steady_clock::now();
    const std::string first = terminal.Receive(1000);
    // The read may take a second, so the clock shows that it returned early because text had come
    // and not because its time ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(first.find("Connecting to " + tasim->Link()), std::string::npos) << first;
    EXPECT_EQ(tactl_->Wait(*tactl).exitCode, 3);
    const std::string rest = terminal.Receive(500);
    EXPECT_NE(rest.find("no answer on " + tasim->Link() + " at 9600 bit/s"), std::string::npos)
        << rest;
  }
  // Noise and a reply without an identification get the same words, as in both cases something
  // answered that is not recognised as the adapter. ERROR is a proper reply and is told apart from
  // them.
  const std::pair<const char*, const char*> faults[] = {
      {"garbage", "but not as the adapter does"},
      {"no-ident", "but not as the adapter does"},
      {"error", "answered ERROR to the identification"},
  };
  for (const auto& [fault, told] : faults) {
    auto tasim = StartTasim({"--speed", "any", "--fault", fault});
    const TactlRun run = tactl_->Run({"info", "--speed", "9600", "-p", tasim->Link()});
    EXPECT_EQ(run.exitCode, 3) << fault;
    EXPECT_NE(run.err.find(told), std::string::npos) << fault << ": " << run.err;
  }
}

TEST_F(TactlTest, RealtimeDetectWritesThePortWhereTheAdapterAnswers) {
  // A pseudo-terminal with no program answering at its other end opens like a real port and stays
  // silent, so detect has to get past it to the second device.
  PtyPair empty;
  ASSERT_TRUE(empty.ok());
  auto tasim = StartTasim({"--speed", "230400"});
  const fs::path portsConf = tactl_->ConfigFolder() / "ZEL/ports.conf";
  fs::create_directories(portsConf.parent_path());
  std::ofstream(portsConf) << "; my ports\n[Ports]\nCOM1=/dev/ttyUSB7\n";

  const TactlRun run = tactl_->Run({"detect", empty.SlavePath(), tasim->Link(), "--speed", "230400",
                                    "--write", "COM3", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["ports"][0]["found"], false);
  EXPECT_EQ(document["ports"][1]["found"], true);
  EXPECT_EQ(document["ports"][1]["firmware"], "1.10");
  // The whole file is compared: the comment and the COM1 line written by hand must survive, with
  // the new line added after them.
  EXPECT_EQ(Tactl::ReadAll(portsConf),
            "; my ports\n[Ports]\nCOM1=/dev/ttyUSB7\nCOM3=" + tasim->Link() + "\n");
  EXPECT_EQ(tactl_->Run({"store", "-p", "COM3"}).exitCode, 0) << "COM3 now names the adapter";
}

TEST_F(TactlTest, RealtimeUpdateLeavesTheEmbeddedImageInTheAdapter) {
  const fs::path received = folder_ / "received.bin";
  auto tasim = StartTasim({"--speed", "any", "--image", received.string()});
  const TactlRun run =
      tactl_->Run({"update", "--yes", "--test-image", "-p", tasim->Link(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("sent 29392 of 29392 bytes (100%)"), std::string::npos) << run.err;
  // The example of docs/json.md.
  for (const JsonExample& example : ReadJsonExamples(DOCS_PATH "/json.md")) {
    if (example.args.front() != "update") continue;
    EXPECT_EQ(KeyPaths(nlohmann::json::parse(run.out)), KeyPaths(example.document)) << run.out;
  }
  const std::string image = Tactl::ReadAll(received);
  // The comparison below reads as many bytes of the built-in image as were received, so the length
  // has to be right before it runs.
  ASSERT_EQ(image.size(), kFirmwareImageLength);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), FirmwareImage().begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

// Ctrl-C mid-restore (replies dripping in, so that it takes seconds) keeps
// exit 130 and says what became of the settings.
TEST_F(TactlTest, RealtimeCtrlCMidRestoreSaysThatNothingWasStored) {
  const std::string backup = (folder_ / "x7.json").string();
  {
    auto tasim = StartTasim();
    ASSERT_EQ(tactl_->Run({"backup", backup, "-p", tasim->Link()}).exitCode, 0);
  }
  auto tasim = StartTasim({"--speed", "any", "--fault", "drip"});
  const auto tactl = tactl_->Start({"restore", backup, "-p", tasim->Link()});
  ASSERT_TRUE(tactl->Started());
  // Long enough for tactl to be at work with the adapter, and with the replies dripping in not
  // long enough for it to finish.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  tactl->Signal(SIGINT);
  const TactlRun run = tactl_->Wait(*tactl);
  // 130 is 128 plus the number of SIGINT, 2. tactl has to exit with it by itself: if the signal
  // had killed it, exitCode would be -1.
  EXPECT_EQ(run.exitCode, 130) << run.err;
  EXPECT_NE(run.err.find("tactl: interrupted while "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nothing was stored"), std::string::npos) << run.err;
}

TEST_F(TactlTest, RealtimeOneCtrlCWarnsAndTwoStopTheUpdate) {
  auto tasim = StartTasim();
  const auto tactl = tactl_->Start({"update", "--yes", "--test-image", "-p", tasim->Link()});
  ASSERT_TRUE(tactl->Started());
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  tactl->Signal(SIGINT);
  // The first Ctrl-C gets a long pause, in which the transfer must go on. The next two come 0.3
  // seconds apart, close enough to count as a pair.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  ASSERT_TRUE(tactl->Runs()) << "one Ctrl-C ended the transfer";
  tactl->Signal(SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tactl->Signal(SIGINT);
  const TactlRun run = tactl_->Wait(*tactl);
  // An update stopped midway has an exit code of its own, because the adapter is left with part of
  // an image, and the message has to say so.
  EXPECT_EQ(run.exitCode, 5) << run.err;
  EXPECT_NE(run.err.find("partial image"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ta::test
