// The built taconfig against tasim on a pseudo-terminal, on the offscreen
// platform: it finds the adapter, shows its main window (whose opening sends
// the four queries), a second copy ends at once, and the first ends cleanly,
// storing nothing, when it is asked to close from outside.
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

// taconfig as a child process with its own environment.
class TaconfigProcess {
 public:
  explicit TaconfigProcess(const TaconfigHome& home,
                           std::vector<std::string> extraEnvironment = {}) {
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
    std::string program = TACONFIG_PATH;
    char* argv[] = {program.data(), nullptr};
    if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) pid_ = -1;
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

}  // namespace
}  // namespace ta
