// Runs the built tactl as a child process for tests, with its own config and
// cache folders, no terminal on standard input, its output captured, and no
// locale of the environment (English) unless a test sets one.
//
//   ta::test::TactlRun run = tactl.Run({"info", "-p", tasim.Link()});
//   EXPECT_EQ(run.exitCode, 0) << run.err;
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ta::test {

struct TactlRun {
  int exitCode = -1;  // -1 when a signal ended it
  int signal = 0;     // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// Where tactl's standard streams go; by default stdin is /dev/null and stdout is captured.
struct TactlStreams {
  std::string stdinPath = "/dev/null";
  std::string stdoutPath;  // "" to capture it in TactlRun::out
  int stdoutFd = -1;       // a descriptor to give as stdout (a pipe), instead of a path
  std::string stderrPath;  // "" to capture it in TactlRun::err (a terminal: a pty's slave)

  static TactlStreams StdinFrom(std::string path) {
    TactlStreams streams;
    streams.stdinPath = std::move(path);
    return streams;
  }
  static TactlStreams StdoutTo(std::string path) {
    TactlStreams streams;
    streams.stdoutPath = std::move(path);
    return streams;
  }
  static TactlStreams StderrTo(std::string path) {
    TactlStreams streams;
    streams.stderrPath = std::move(path);
    return streams;
  }
  static TactlStreams StdoutToDescriptor(int fd) {
    TactlStreams streams;
    streams.stdoutFd = fd;
    return streams;
  }
};

class Tactl {
 public:
  // `home` holds the config ($XDG_CONFIG_HOME) and cache ($XDG_CACHE_HOME) folders.
  explicit Tactl(std::filesystem::path home) : home_(std::move(home)) {
    std::filesystem::create_directories(home_);
  }

  std::filesystem::path ConfigFolder() const { return home_ / "config"; }
  std::filesystem::path CacheFolder() const { return home_ / "cache"; }

  // NAME=VALUE in the environment of the runs that follow ("LANG", "ja_JP.UTF-8").
  void SetVariable(const std::string& name, const std::string& value) {
    variables_.push_back(name + "=" + value);
  }
  void ClearVariables() { variables_.clear(); }

  // Starts tactl; Wait() collects it.
  pid_t Start(const std::vector<std::string>& args, const TactlStreams& streams = {}) {
    std::vector<std::string> argv = {TACTL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> rawArgs;
    for (std::string& a : argv) rawArgs.push_back(a.data());
    rawArgs.push_back(nullptr);

    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + ConfigFolder().string(),
                                    "XDG_CACHE_HOME=" + CacheFolder().string()};
    env.insert(env.end(), variables_.begin(), variables_.end());
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const char* name : {"XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "LANGUAGE=", "LC_ALL=",
                               "LC_MESSAGES=", "LANG="}) {
        replaced = replaced || entry.starts_with(name);
      }
      if (!replaced) env.push_back(entry);
    }
    std::vector<char*> rawEnv;
    for (std::string& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);

    std::ofstream(OutPath(), std::ios::trunc).flush();
    std::ofstream(ErrPath(), std::ios::trunc).flush();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.stdinPath.c_str(), O_RDONLY,
                                     0);
    if (streams.stdoutFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, streams.stdoutFd, STDOUT_FILENO);
    } else if (!streams.stdoutPath.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.stdoutPath.c_str(),
                                       O_WRONLY, 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, OutPath().c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (streams.stderrPath.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrPath().c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.stderrPath.c_str(),
                                       O_WRONLY | O_NOCTTY, 0);
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, TACTL_PATH, &actions, nullptr, rawArgs.data(), rawEnv.data()) != 0) {
      pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  TactlRun Wait(pid_t pid) {
    TactlRun run;
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = pid > 0 && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.out = ReadAll(OutPath());
    run.err = ReadAll(ErrPath());
    return run;
  }

  TactlRun Run(const std::vector<std::string>& args, const TactlStreams& streams = {}) {
    return Wait(Start(args, streams));
  }

  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string OutPath() const { return (home_ / "stdout").string(); }
  std::string ErrPath() const { return (home_ / "stderr").string(); }

  std::filesystem::path home_;
  std::vector<std::string> variables_;
};

}  // namespace ta::test
