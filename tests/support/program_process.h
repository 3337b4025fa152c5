// The built windows programs (taconfig, taupdate) as child processes, for the
// tests and benches that drive them from outside: a private home for their
// settings, ports file and lock; the offscreen platform; their output (stdout
// and stderr) in a file; and an exact wait for their end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ta::test {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A private home: settings, ports file and lock folder, removed at the end.
class ProgramHome {
 public:
  explicit ProgramHome(const std::string& prefix = "ta-program")
      : root_(std::filesystem::temp_directory_path() / UniqueName(prefix)) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "config" / "ZEL");
    std::filesystem::create_directories(root_ / "run");
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
  }
  ~ProgramHome() { std::filesystem::remove_all(root_); }
  ProgramHome(const ProgramHome&) = delete;
  ProgramHome& operator=(const ProgramHome&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  void MapCom1To(const std::string& device) const {
    std::ofstream(root_ / "config" / "ZEL" / "ports.conf") << "[Ports]\nCOM1=" << device << "\n";
  }
  // The program's stored settings file, "" when there is none.
  std::string Stored(const std::string& program) const {
    return ReadWholeFile(root_ / "config" / "ZEL" / (program + ".conf"));
  }

  // What a program started in this home runs with: the offscreen platform, the
  // home's folders, and the sanitizers' settings, so that a run under them checks
  // the program too.
  std::vector<std::string> Environment() const {
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",
        "XDG_CONFIG_HOME=" + (root_ / "config").string(),
        "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
        "HOME=" + root_.string(),
        "PATH=/usr/bin:/bin",
    };
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(passed)) {
        environment.push_back(std::string(passed) + "=" + value);
      }
    }
    return environment;
  }

 private:
  static std::string UniqueName(const std::string& prefix) {
    static int counter = 0;
    return prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  }
  std::filesystem::path root_;
};

// Entries of `environment` with the names of those in `changes` replaced, the others added.
inline std::vector<std::string> WithEnvironment(std::vector<std::string> environment,
                                                const std::vector<std::string>& changes) {
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('=') + 1);
    std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name); });
    environment.push_back(change);
  }
  return environment;
}

// A built program as a child process; killed at the end if it still runs.
class ProgramProcess {
 public:
  ProgramProcess(const std::string& path, std::vector<std::string> environment,
                 std::filesystem::path output)
      : output_(std::move(output)) {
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
    started_ = std::chrono::steady_clock::now();
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Through syscall(): glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
    if (pid_ > 0) pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  }
  ~ProgramProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (pidfd_ >= 0) ::close(pidfd_);
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0 && pidfd_ >= 0; }
  void Signal(int number) const {
    if (pid_ > 0) ::kill(pid_, number);
  }
  std::string Output() const { return ReadWholeFile(output_); }

  // The wait status once it ended within `limit` (it is killed after that), or -1.
  int WaitForEnd(std::chrono::milliseconds limit) {
    if (!Started()) return -1;
    pollfd ended{pidfd_, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return -1;
      const int ready = ::poll(&ended, 1, static_cast<int>(left.count()));
      if (ready > 0) break;
      if (ready < 0 && errno != EINTR) return -1;
    }
    int status = -1;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    endedAt_ = std::chrono::steady_clock::now();
    ranMs_ = MsBetween(started_, endedAt_);
    pid_ = -1;
    return status;
  }
  // How long it ran, once it has ended; -1 before.
  std::int64_t RanMs() const { return ranMs_; }

  // Sends `signal` and waits up to `limit` for the end: the wait status, or -1;
  // `tookMs` is the time from the signal to the end.
  int EndOnSignal(int signal, std::chrono::milliseconds limit, std::int64_t& tookMs) {
    const auto sent = std::chrono::steady_clock::now();
    Signal(signal);
    const int status = WaitForEnd(limit);
    tookMs = status == -1 ? -1 : MsBetween(sent, endedAt_);
    return status;
  }

 private:
  static std::int64_t MsBetween(std::chrono::steady_clock::time_point from,
                                std::chrono::steady_clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
  }

  std::filesystem::path output_;
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point endedAt_;
  std::int64_t ranMs_ = -1;
};

// True while process `pid` runs: neither gone nor a zombie.
inline bool ProcessRuns(pid_t pid) {
  const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t state = stat.rfind(") ");
  return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

inline bool EndedCleanly(int status) {
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ta::test
