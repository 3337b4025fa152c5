// The built taconfig against tasim on a pseudo-terminal, on the offscreen
// platform: it finds the adapter, shows its main window (whose opening sends
// the four queries), a second copy ends at once, and the first ends cleanly,
// storing nothing, when it is asked to close from outside. Under an English
// locale its windows and messages are English and its bytes the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sim/tasim_process.h"

extern char** environ;

namespace ta {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A private home for taconfig's settings, ports file and lock.
class TaconfigHome {
 public:
  TaconfigHome()
      : root_(fs::temp_directory_path() / ("taconfig-e2e-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "config" / "ZEL");
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
  }
  ~TaconfigHome() { fs::remove_all(root_); }
  const fs::path& Root() const { return root_; }
  fs::path Config() const { return root_ / "config"; }

 private:
  fs::path root_;
};

// taconfig as a child process with its own environment (and `extraEnvironment`
// entries), its output going to `output` when one is given.
class TaconfigProcess {
 public:
  explicit TaconfigProcess(const TaconfigHome& home, std::vector<std::string> extraEnvironment = {},
                           const fs::path& output = {}) {
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",
        "XDG_CONFIG_HOME=" + home.Config().string(),
        "XDG_RUNTIME_DIR=" + (home.Root() / "run").string(),
        "HOME=" + home.Root().string(),
        "PATH=/usr/bin:/bin",
    };
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> env;
    for (std::string& entry : environment) env.push_back(entry.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    std::string program = TACONFIG_PATH;
    char* argv[] = {program.data(), nullptr};
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~TaconfigProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  void Signal(int number) const { ::kill(pid_, number); }

  // The wait status once it ended within `limit`, or -1.
  int WaitForEnd(std::chrono::milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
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
  TaconfigHome home;
  const fs::path log = home.Root() / "lines.log";
  test::TasimProcess tasim(
      {"--log", log.string(), "--state", (home.Root() / "state.json").string()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  std::ofstream(home.Config() / "ZEL" / "ports.conf") << "[Ports]\nCOM1=" << tasim.Link() << "\n";

  TaconfigProcess first(home);
  ASSERT_TRUE(first.Started());
  // The main window reads the last outgoing number last, just before it shows.
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find("AT\\L0\n") != std::string::npos; },
                      std::chrono::seconds(20)))
      << ReadFile(log);
  const std::string heard = ReadFile(log);
  EXPECT_EQ(heard, "ATE1Q0V1I4\nAT/S\nAT#C\nAT\\C\nAT\\L1\nAT\\L0\n");

  TaconfigProcess second(home);
  ASSERT_TRUE(second.Started());
  const int secondStatus = second.WaitForEnd(std::chrono::seconds(10));
  ASSERT_NE(secondStatus, -1) << "a second copy ends by itself";
  EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0);
  EXPECT_EQ(ReadFile(log), heard) << "the second copy sent nothing";

  first.Signal(SIGTERM);
  const int status = first.WaitForEnd(std::chrono::seconds(10));
  ASSERT_NE(status, -1) << "taconfig did not end when asked";
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(log), heard) << "ending from outside sends nothing (no store)";
  EXPECT_FALSE(fs::exists(home.Config() / "ZEL" / "taconfig.conf"))
      << "nothing stored when ended from outside";
}

TEST(TaconfigEndToEnd, UnderAnEnglishLocaleTheWindowsSpeakEnglish) {
  TaconfigHome home;
  const fs::path log = home.Root() / "lines.log";
  test::TasimProcess tasim({"--log", log.string()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  std::ofstream(home.Config() / "ZEL" / "ports.conf") << "[Ports]\nCOM1=" << tasim.Link() << "\n";

  // The stand-in user finds the main window's button by its English label,
  // and answers the store question with No.
  const fs::path output = home.Root() / "taconfig.out";
  TaconfigProcess taconfig(home,
                           {"LANG=en_US.UTF-8", "QT_PLUGIN_PATH=" STAND_IN_PLUGIN_DIR,
                            "QT_QPA_GENERIC_PLUGINS=ta-stand-in-user", "TA_STAND_IN_PRESS=Exit,No"},
                           output);
  ASSERT_TRUE(taconfig.Started());
  const int status = taconfig.WaitForEnd(std::chrono::seconds(20));
  ASSERT_NE(status, -1) << "taconfig did not end: " << ReadFile(output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(
      ReadFile(output).find("message: Write the settings to the KORVIA X-7's non-volatile memory?"),
      std::string::npos)
      << ReadFile(output);
  // The bytes sent do not depend on the language.
  EXPECT_EQ(ReadFile(log), "ATE1Q0V1I4\nAT/S\nAT#C\nAT\\C\nAT\\L1\nAT\\L0\n");
}

}  // namespace
}  // namespace ta
