// Runs tasim as a child process for tests: starts it on a fresh link path,
// waits for its "ready PATH" line and stops it with SIGTERM at the end.
//
//   ta::test::TasimProcess tasim({"--speed", "57600"});
//   ASSERT_TRUE(tasim.Ready()) << tasim.Output();
//   ta::ConnectDevice(tasim.Link());
//
// The program path comes from TASIM_PATH, which the test target defines:
//   target_compile_definitions(my_tests PRIVATE TASIM_PATH="$<TARGET_FILE:tasim>")
//   add_dependencies(my_tests tasim)
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace ta::test {

class TasimProcess {
 public:
  // Starts `program` with `--link <Link()>` and `args`, and waits up to `timeout` for it to serve.
  explicit TasimProcess(std::vector<std::string> args = {},
                        std::chrono::milliseconds timeout = std::chrono::seconds(5),
                        std::string program = DefaultProgram())
      : link_(FreshLinkPath()) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> argv = {program, "--link", link_};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    if (::posix_spawnp(&pid_, program.c_str(), &actions, nullptr, raw.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_fd_ = out[0];
    if (pid_ > 0) ready_ = WaitForReadyLine(timeout);
  }

  ~TasimProcess() {
    Stop();
    if (output_fd_ >= 0) ::close(output_fd_);
  }
  TasimProcess(const TasimProcess&) = delete;
  TasimProcess& operator=(const TasimProcess&) = delete;

  // True once tasim printed "ready <Link()>".
  bool Ready() const { return ready_; }
  // The symlink to the pty's slave: the port name to give PortOpen or ConnectDevice.
  const std::string& Link() const { return link_; }
  pid_t Pid() const { return pid_; }
  // What tasim printed so far (its ready line, or why it failed).
  const std::string& Output() const { return output_; }

  // Sends `signal` and waits for the end; gives the wait status, -1 when not running.
  int Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

  static std::string DefaultProgram() {
#ifdef TASIM_PATH
    return TASIM_PATH;
#else
    return "tasim";
#endif
  }

 private:
  static std::string FreshLinkPath() {
    static std::atomic<int> counter{0};
    return "/tmp/tasim-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  }

  bool WaitForReadyLine(std::chrono::milliseconds timeout) {
    const std::string wanted = "ready " + link_ + "\n";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (output_.find(wanted) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{output_fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[256];
      const ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
      if (n <= 0) return false;  // tasim ended
      output_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  std::string link_;
  pid_t pid_ = -1;
  int output_fd_ = -1;
  std::string output_;
  bool ready_ = false;
};

}  // namespace ta::test
