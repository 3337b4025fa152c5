// The built taconfig and taupdate against tasim's faults on a pseudo-terminal,
// on the offscreen platform, with a stand-in user pressing the buttons: each
// fault ends in the message the programs give for it, within the waits' limits,
// and never in a hang. A taconfig killed with SIGKILL does not keep the next
// start from running. Tests named Realtime wait out real limits.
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
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "serial/serial.h"
#include "tests/sim/tasim_process.h"

extern char** environ;

namespace ta::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool WaitFor(const std::function<bool()>& condition, milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  while (!condition()) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

// A private home: settings, ports file (COM1 is tasim's pty) and lock folder.
class ProgramHome {
 public:
  ProgramHome() : root_(fs::temp_directory_path() / Name()) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "config" / "ZEL");
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
  }
  ~ProgramHome() { fs::remove_all(root_); }
  const fs::path& Root() const { return root_; }
  void MapCom1To(const std::string& link) const {
    std::ofstream(root_ / "config" / "ZEL" / "ports.conf") << "[Ports]\nCOM1=" << link << "\n";
  }
  std::string Stored(const std::string& program) const {
    return ReadFile(root_ / "config" / "ZEL" / (program + ".conf"));
  }

 private:
  static std::string Name() {
    static int counter = 0;
    return "ta-faults-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  }
  fs::path root_;
};

// A built program as a child process, with the stand-in user pressing `presses`.
class Program {
 public:
  Program(const std::string& path, const ProgramHome& home, const std::string& presses)
      : name_(fs::path(path).filename().string()), output_(home.Root() / (name_ + ".out")) {
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",
        "XDG_CONFIG_HOME=" + (home.Root() / "config").string(),
        "XDG_RUNTIME_DIR=" + (home.Root() / "run").string(),
        "HOME=" + home.Root().string(),
        "PATH=/usr/bin:/bin",
        "QT_PLUGIN_PATH=" + std::string(STAND_IN_PLUGIN_DIR),
        "QT_QPA_GENERIC_PLUGINS=ta-stand-in-user",
        "TA_STAND_IN_PRESS=" + presses,
    };
    // The sanitizers' settings reach the program, so that a test run under them checks it too.
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = ::getenv(passed)) {
        std::string entry = passed;
        entry += '=';
        entry += value;
        environment.push_back(std::move(entry));
      }
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    started_ = steady_clock::now();
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int number) const { ::kill(pid_, number); }
  std::string Output() const { return ReadFile(output_); }

  // The wait status once it ended within `limit` (it is killed after that), or -1.
  int WaitForEnd(milliseconds limit) {
    int status = -1;
    if (pid_ <= 0 || !WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) {
      return -1;
    }
    pid_ = -1;
    ranMs_ = std::chrono::duration_cast<milliseconds>(steady_clock::now() - started_).count();
    std::cout << "[ ran      ] " << name_ << " for " << ranMs_ << " ms\n";
    return status;
  }
  // How long it ran, once it has ended.
  std::int64_t RanMs() const { return ranMs_; }

 private:
  std::string name_;
  fs::path output_;
  pid_t pid_ = -1;
  steady_clock::time_point started_;
  std::int64_t ranMs_ = -1;
};

bool EndedCleanly(int status) {
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr char kPortMessage[] = "message: COMポート1がオープンできません。";
constexpr char kNotUpdatable[] = "message: このTAは、バージョンアップができません";
constexpr char kUpdateFailed[] =
    "message: バージョンアップに失敗しました KORVIAX-7の電源を入れ直してください";
// What starting a Qt program costs beyond the waits, on a loaded machine.
constexpr std::int64_t kStartSlackMs = 5000;

class ProgramFaults : public ::testing::Test {
 protected:
  void SetUp() override { UseSystemSerialBackend(); }

  // The port is free once the program has ended.
  static void ExpectPortReleased(const TasimProcess& tasim) {
    EXPECT_TRUE(PortOpen(tasim.Link())) << PortLastError().message;
    PortClose();
  }

  ProgramHome home_;
};

TEST_F(ProgramFaults, TaconfigKilledWithSigkillDoesNotKeepTheNextStartFromRunning) {
  const fs::path log = home_.Root() / "lines.log";
  TasimProcess tasim({"--log", log.string()});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home_.MapCom1To(tasim.Link());
  // The main window's last query, just before it shows.
  const std::string lastQuery = "AT\\L0\n";

  Program first(TACONFIG_PATH, home_, "");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor([&] { return Count(ReadFile(log), lastQuery) == 1; }, seconds(20)))
      << ReadFile(log);
  first.Signal(SIGKILL);
  const int killed = first.WaitForEnd(seconds(10));
  ASSERT_TRUE(killed != -1 && WIFSIGNALED(killed));

  Program second(TACONFIG_PATH, home_, "");
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(WaitFor([&] { return Count(ReadFile(log), lastQuery) == 2; }, seconds(20)))
      << "the second start found the adapter and opened its main window:\n"
      << ReadFile(log);
  EXPECT_EQ(Count(ReadFile(log), "ATE1Q0V1I4"), 2);
  second.Signal(SIGTERM);
  EXPECT_TRUE(EndedCleanly(second.WaitForEnd(seconds(10)))) << second.Output();
}

TEST_F(ProgramFaults, TaconfigWithTheAdapterPulledAfterTheHandshakeEndsWithoutWaiting) {
  TasimProcess tasim({"--fault", "hangup-after=2"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home_.MapCom1To(tasim.Link());
  // The main window opens on a dead line and says so; the user leaves and asks to store.
  Program taconfig(TACONFIG_PATH, home_, "OK,終了,Yes");
  ASSERT_TRUE(taconfig.Started());
  const int status = taconfig.WaitForEnd(seconds(60));
  EXPECT_TRUE(EndedCleanly(status)) << taconfig.Output();
  const std::string output = taconfig.Output();
  EXPECT_NE(output.find("message: ＫＯＲＶＩＡＸ－７から応答がありません。"), std::string::npos)
      << output;
  EXPECT_NE(output.find("message: 設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？"),
            std::string::npos)
      << output;
  // Four queries and the store, each ended by the hang-up instead of its 3-second limit.
  EXPECT_LT(taconfig.RanMs(), 3000 + kStartSlackMs) << output;
  EXPECT_NE(home_.Stored("taconfig").find("Port=COM1"), std::string::npos);
}

TEST_F(ProgramFaults, RealtimeTaconfigOnASilentAdapterGivesThePortMessage) {
  TasimProcess tasim({"--fault", "silent"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home_.MapCom1To(tasim.Link());
  // OK to the port message, then the user gives up in the port selection.
  Program taconfig(TACONFIG_PATH, home_, "OK,ｷｬﾝｾﾙ");
  ASSERT_TRUE(taconfig.Started());
  EXPECT_TRUE(EndedCleanly(taconfig.WaitForEnd(seconds(60)))) << taconfig.Output();
  EXPECT_NE(taconfig.Output().find(kPortMessage), std::string::npos) << taconfig.Output();
  // Six identification waits of more than one and at most two seconds.
  EXPECT_GT(taconfig.RanMs(), 6000);
  EXPECT_LT(taconfig.RanMs(), 12000 + kStartSlackMs);
  ExpectPortReleased(tasim);
}

TEST_F(ProgramFaults, TaupdateRefusedOrPulledBeforeTheDownloadSaysItCannotUpdate) {
  for (const char* fault : {"no-connect", "hangup-after=2"}) {
    TasimProcess tasim({"--fault", fault});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    home_.MapCom1To(tasim.Link());
    // OK in the port choice, OK to the question, OK to the outcome.
    Program taupdate(TAUPDATE_PATH, home_, "OK,OK,OK");
    ASSERT_TRUE(taupdate.Started());
    EXPECT_TRUE(EndedCleanly(taupdate.WaitForEnd(seconds(60)))) << fault << taupdate.Output();
    EXPECT_NE(taupdate.Output().find(kNotUpdatable), std::string::npos)
        << fault << taupdate.Output();
    // The refusal, or the dead line, answers at once: the 3-second wait does not run out.
    EXPECT_LT(taupdate.RanMs(), 3000 + kStartSlackMs) << fault;
  }
}

TEST_F(ProgramFaults, RealtimeTaupdatePulledOrRejectedDuringTheDownloadGivesTheFailureMessage) {
  struct Case {
    const char* fault;
    std::int64_t withinMs;
  };
  // Pulled 5000 bytes in (50 ticks): the first write that fails ends the transfer,
  // instead of a bar that moves on to the end. A bad verdict comes after all 294 ticks.
  for (const auto& [fault, withinMs] :
       {Case{"hangup-in-download=5000", 7000}, Case{"bad-verdict", 40000}}) {
    TasimProcess tasim({"--fault", fault});
    ASSERT_TRUE(tasim.Ready()) << tasim.Output();
    home_.MapCom1To(tasim.Link());
    Program taupdate(TAUPDATE_PATH, home_, "OK,OK,OK");
    ASSERT_TRUE(taupdate.Started());
    // The transfer is paced by its 100 ms ticks (294 chunks, about 30 s); nothing waits beyond.
    EXPECT_TRUE(EndedCleanly(taupdate.WaitForEnd(seconds(90)))) << fault << taupdate.Output();
    EXPECT_NE(taupdate.Output().find(kUpdateFailed), std::string::npos)
        << fault << taupdate.Output();
    EXPECT_LT(taupdate.RanMs(), withinMs + kStartSlackMs) << fault;
    if (std::string(fault) == "bad-verdict") ExpectPortReleased(tasim);
  }
}

TEST_F(ProgramFaults, RealtimeTaupdateOnASilentAdapterGivesThePortMessage) {
  TasimProcess tasim({"--fault", "silent"});
  ASSERT_TRUE(tasim.Ready()) << tasim.Output();
  home_.MapCom1To(tasim.Link());
  // OK on COM1, OK to the port message, then the user gives up.
  Program taupdate(TAUPDATE_PATH, home_, "OK,OK,ｷｬﾝｾﾙ");
  ASSERT_TRUE(taupdate.Started());
  EXPECT_TRUE(EndedCleanly(taupdate.WaitForEnd(seconds(60)))) << taupdate.Output();
  EXPECT_NE(taupdate.Output().find(kPortMessage), std::string::npos) << taupdate.Output();
  EXPECT_LT(taupdate.RanMs(), 12000 + kStartSlackMs);
  ExpectPortReleased(tasim);
}

}  // namespace
}  // namespace ta::test
