// tactl as the tests start it, through the launcher: its own config and cache
// folders, no terminal on standard input, its output captured, and no locale
// of the environment (English) unless a test sets one.
//
//   ta::test::TactlRun run = tactl.Run({"info", "-p", tasim.Link()});
//   EXPECT_EQ(run.exitCode, 0) << run.err;
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_process.h"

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
  std::unique_ptr<ProgramProcess> Start(const std::vector<std::string>& args,
                                        const TactlStreams& streams = {}) {
    std::vector<std::string> changes = {"XDG_CONFIG_HOME=" + ConfigFolder().string(),
                                        "XDG_CACHE_HOME=" + CacheFolder().string()};
    changes.insert(changes.end(), variables_.begin(), variables_.end());
    const bool capturesOutput = streams.stdoutPath.empty() && streams.stdoutFd < 0;
    capturesOutput_ = capturesOutput;
    std::filesystem::remove(OutPath());
    std::filesystem::remove(ErrPath());
    return std::make_unique<ProgramProcess>(ProgramStart{
        .program = TACTL_PATH,
        .arguments = args,
        .environment = WithEnvironment(
            WithoutVariables(OwnEnvironment(), {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}),
            changes),
        .input = streams.stdinPath,
        .output = capturesOutput ? OutPath() : std::filesystem::path(streams.stdoutPath),
        .separateErrors = true,
        .errors =
            streams.stderrPath.empty() ? ErrPath() : std::filesystem::path(streams.stderrPath),
        .errorsIsTerminal = !streams.stderrPath.empty(),
        .outputDescriptor = streams.stdoutFd});
  }

  // Waits for the end of a tactl that Start() started (killing it after five minutes).
  TactlRun Wait(ProgramProcess& tactl) {
    TactlRun run;
    const std::optional<ProgramEnd> end = tactl.WaitForEnd(std::chrono::minutes(5));
    run.exitCode = end ? end->exitCode : -1;
    run.signal = end ? end->signal : 0;
    if (capturesOutput_) run.out = ReadWholeFile(OutPath());
    run.err = ReadWholeFile(ErrPath());
    return run;
  }

  TactlRun Run(const std::vector<std::string>& args, const TactlStreams& streams = {}) {
    const std::unique_ptr<ProgramProcess> tactl = Start(args, streams);
    return Wait(*tactl);
  }

  static std::string ReadAll(const std::filesystem::path& path) { return ReadWholeFile(path); }

 private:
  std::filesystem::path OutPath() const { return home_ / "stdout"; }
  std::filesystem::path ErrPath() const { return home_ / "stderr"; }

  std::filesystem::path home_;
  std::vector<std::string> variables_;
  bool capturesOutput_ = true;
};

}  // namespace ta::test
