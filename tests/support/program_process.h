// The one way tests and benches start a program: with its arguments, its
// environment and its standard streams in files, ended by its id at the end of
// the test if it still runs. The system's side is process_system.h.
//
//   ProgramProcess tactl({.program = TACTL_PATH, .arguments = {"info", "-p", link}});
//   const ProgramRun run = tactl.Finish(std::chrono::seconds(30));
//   EXPECT_EQ(run.end.exitCode, 0) << run.errors;
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/process_system.h"

namespace ta::test {

std::string ReadWholeFile(const std::filesystem::path& path);

// Entries of `environment` with the names of those in `changes` replaced, the others added.
std::vector<std::string> WithEnvironment(std::vector<std::string> environment,
                                         const std::vector<std::string>& changes);
// `environment` without the entries of the variables `names`.
std::vector<std::string> WithoutVariables(std::vector<std::string> environment,
                                          const std::vector<std::string>& names);

struct ProgramStart {
  std::string program = {};  // a path
  std::vector<std::string> arguments = {};
  std::vector<std::string> environment = OwnEnvironment();
  std::string input = "/dev/null";
  // Where stdout goes; "" for a file of the launcher's own, removed at the end.
  std::filesystem::path output = {};
  // Where stderr goes: with the output unless `separateErrors`; "" for a file of the launcher's.
  bool separateErrors = false;
  std::filesystem::path errors = {};
  bool errorsIsTerminal = false;  // `errors` is a terminal (a pty's slave)
  int outputDescriptor = -1;      // a descriptor of ours as stdout (a pipe), instead of a file
};

// What a program that has ended left: how it ended and what it wrote.
struct ProgramRun {
  std::optional<ProgramEnd> end;  // none when it overran its time limit and was killed
  std::string output;
  std::string errors;
  int ExitCode() const { return end ? end->exitCode : -1; }
  int Signal() const { return end ? end->signal : 0; }
};

class ProgramProcess {
 public:
  explicit ProgramProcess(ProgramStart start);
  // The windows programs' form: `path` without arguments, stdout and stderr into `output`.
  ProgramProcess(const std::string& path, std::vector<std::string> environment,
                 std::filesystem::path output);
  ~ProgramProcess();  // kills it if it still runs
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return started_; }
  std::int64_t Id() const { return id_; }
  // True until it has ended and been collected.
  bool Runs() const { return process_.id > 0 && ProcessRuns(process_.id); }
  void Signal(int number) const { SendSignal(process_, number); }

  // How it ended, once it ended within `limit`; nothing while it still runs.
  std::optional<ProgramEnd> WaitForEnd(std::chrono::milliseconds limit);
  // Sends `signal` and waits up to `limit` for the end; `tookMs` is the time from
  // the signal to the end, -1 when it did not end.
  std::optional<ProgramEnd> EndOnSignal(int signal, std::chrono::milliseconds limit,
                                        std::int64_t& tookMs);
  // Waits up to `limit` for the end, kills it after that, and gives what it wrote.
  ProgramRun Finish(std::chrono::milliseconds limit);
  // Waits up to `limit` for `text` in its output; false when it ended or the time passed first.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds limit);

  std::string Output() const { return ReadWholeFile(output_); }
  std::string Errors() const { return separateErrors_ ? ReadWholeFile(errors_) : std::string(); }
  // How long it ran, once it has ended; -1 before.
  std::int64_t RanMs() const { return ranMs_; }

 private:
  std::filesystem::path output_;
  std::filesystem::path errors_;
  bool separateErrors_ = false;
  std::vector<std::filesystem::path> ownFiles_;
  ProcessHandle process_;
  std::int64_t id_ = -1;
  bool started_ = false;
  std::optional<ProgramEnd> end_;
  std::chrono::steady_clock::time_point startedAt_;
  std::chrono::steady_clock::time_point endedAt_;
  std::int64_t ranMs_ = -1;
};

// Starts a program and waits up to `limit` for its end (killing it after that).
ProgramRun RunProgram(ProgramStart start, std::chrono::milliseconds limit);

inline bool EndedCleanly(const std::optional<ProgramEnd>& end) {
  return end && end->Clean();
}

// A private home for the windows programs: settings, ports file and lock
// folder, removed at the end.
class ProgramHome {
 public:
  explicit ProgramHome(const std::string& prefix = "ta-program");
  ~ProgramHome();
  ProgramHome(const ProgramHome&) = delete;
  ProgramHome& operator=(const ProgramHome&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  void MapCom1To(const std::string& device) const;
  // The program's stored settings file, "" when there is none.
  std::string Stored(const std::string& program) const;

  // What a program started in this home runs with: the offscreen platform, the
  // home's folders, and the sanitizers' settings, so that a run under them checks
  // the program too.
  std::vector<std::string> Environment() const;

 private:
  std::filesystem::path root_;
};

// A name no other file of this process's tests takes: "<prefix>-<pid>-<n>".
std::string UniqueName(const std::string& prefix);

}  // namespace ta::test
