// The built taconfig against tasim on a pseudo-terminal, on the offscreen
// platform: it finds the adapter, shows its main window (whose opening sends
// the four queries), a second copy ends at once, and the first ends cleanly,
// storing nothing, when it is asked to close from outside. Under an English
// locale its windows and messages are English and its bytes the same. Quitting
// while the desktop's help viewer still runs ends cleanly and leaves it running.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/tasim_process.h"

namespace ta {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using test::ProgramHome;
using test::ProgramProcess;
using test::ReadWholeFile;

// taconfig started in `home`, with `changes` to its environment; its output in `output`.
class TaconfigProcess : public ProgramProcess {
 public:
  explicit TaconfigProcess(const ProgramHome& home, const std::vector<std::string>& changes = {},
                           const fs::path& output = {})
      : ProgramProcess(TACONFIG_PATH, test::WithEnvironment(home.Environment(), changes),
                       output.empty() ? home.Root() / "taconfig.out" : output) {}
};

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  while (!condition()) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(TaconfigEndToEnd, FindsTheAdapterShowsTheMainWindowAndEndsCleanlyWhenAsked) {
  ProgramHome home("taconfig-e2e");
  const fs::path log = home.Root() / "lines.log";
  test::TasimProcess tasim(
      {"--log", log.string(), "--state", (home.Root() / "state.json").string()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home.MapCom1To(tasim.Link());

  TaconfigProcess first(home);
  ASSERT_TRUE(first.Started());
  // The main window reads the last outgoing number last, just before it shows.
  ASSERT_TRUE(WaitFor([&] { return ReadWholeFile(log).find("AT\\L0\n") != std::string::npos; },
                      std::chrono::seconds(20)))
      << ReadWholeFile(log);
  const std::string heard = ReadWholeFile(log);
  EXPECT_EQ(heard, "ATE1Q0V1I4\nAT/S\nAT#C\nAT\\C\nAT\\L1\nAT\\L0\n");

  TaconfigProcess second(home);
  ASSERT_TRUE(second.Started());
  const std::optional<test::ProgramEnd> secondEnd = second.WaitForEnd(std::chrono::seconds(10));
  ASSERT_TRUE(secondEnd) << "a second copy ends by itself";
  EXPECT_TRUE(secondEnd->Clean()) << secondEnd->exitCode << " " << secondEnd->signal;
  EXPECT_EQ(ReadWholeFile(log), heard) << "the second copy sent nothing";

  first.Signal(SIGTERM);
  const std::optional<test::ProgramEnd> end = first.WaitForEnd(std::chrono::seconds(10));
  ASSERT_TRUE(end) << "taconfig did not end when asked";
  EXPECT_EQ(end->signal, 0) << "ended by signal " << end->signal;
  EXPECT_EQ(end->exitCode, 0);
  EXPECT_EQ(ReadWholeFile(log), heard) << "ending from outside sends nothing (no store)";
  EXPECT_FALSE(fs::exists(home.Root() / "config" / "ZEL" / "taconfig.conf"))
      << "nothing stored when ended from outside";
}

TEST(TaconfigEndToEnd, UnderAnEnglishLocaleTheWindowsSpeakEnglish) {
  ProgramHome home("taconfig-e2e");
  const fs::path log = home.Root() / "lines.log";
  test::TasimProcess tasim({"--log", log.string()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home.MapCom1To(tasim.Link());

  // The stand-in user finds the main window's button by its English label,
  // and answers the store question with No.
  const fs::path output = home.Root() / "taconfig.out";
  TaconfigProcess taconfig(home,
                           {"LANG=en_US.UTF-8", "QT_PLUGIN_PATH=" STAND_IN_PLUGIN_DIR,
                            "QT_QPA_GENERIC_PLUGINS=ta-stand-in-user", "TA_STAND_IN_PRESS=Exit,No"},
                           output);
  ASSERT_TRUE(taconfig.Started());
  const std::optional<test::ProgramEnd> end = taconfig.WaitForEnd(std::chrono::seconds(20));
  ASSERT_TRUE(end) << "taconfig did not end: " << ReadWholeFile(output);
  EXPECT_TRUE(end->Clean()) << end->exitCode << " " << end->signal;
  EXPECT_NE(ReadWholeFile(output).find(
                "message: Write the settings to the KORVIA X-7's non-volatile memory?"),
            std::string::npos)
      << ReadWholeFile(output);
  // The bytes sent do not depend on the language.
  EXPECT_EQ(ReadWholeFile(log), "ATE1Q0V1I4\nAT/S\nAT#C\nAT\\C\nAT\\L1\nAT\\L0\n");
}

// ヘルプ with an xdg-open that stays in the foreground (a browser the user still
// reads), then 終了 and いいえ: taconfig ends cleanly and the viewer runs on.
TEST(TaconfigEndToEnd, QuittingWhileTheHelpViewerRunsEndsCleanlyAndLeavesItRunning) {
  ProgramHome home("taconfig-e2e");
  test::TasimProcess tasim;
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home.MapCom1To(tasim.Link());
  const fs::path bin = home.Root() / "bin";
  const fs::path viewerPid = home.Root() / "viewer.pid";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho $$ > '" << viewerPid.string()
                                  << "'\nexec sleep 300\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);

  TaconfigProcess taconfig(
      home, {"PATH=" + bin.string() + ":/usr/bin:/bin", "QT_PLUGIN_PATH=" STAND_IN_PLUGIN_DIR,
             "QT_QPA_GENERIC_PLUGINS=ta-stand-in-user", "TA_STAND_IN_PRESS=ヘルプ,終了,No"});
  ASSERT_TRUE(taconfig.Started());
  const std::optional<test::ProgramEnd> end = taconfig.WaitForEnd(std::chrono::seconds(20));
  std::int64_t viewer = 0;
  WaitFor([&] { return std::ifstream(viewerPid) >> viewer && viewer > 0; },
          std::chrono::seconds(5));
  ASSERT_GT(viewer, 0) << "the viewer was started: " << taconfig.Output();
  const bool viewerRuns = test::ProcessRuns(viewer);
  test::EndProcess(viewer);
  EXPECT_TRUE(test::EndedCleanly(end)) << taconfig.Output();
  EXPECT_TRUE(viewerRuns) << "the viewer was killed with taconfig";
  EXPECT_EQ(taconfig.Output().find("Destroyed while process"), std::string::npos)
      << taconfig.Output();
  EXPECT_EQ(taconfig.Output().find("Must construct a QApplication"), std::string::npos)
      << taconfig.Output();
}

}  // namespace
}  // namespace ta
