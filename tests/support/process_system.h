// The operating system's side of starting a program for the tests: what the
// launcher (program_process.h) needs and nothing more, so that another system's
// variant is one more source file.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ta::test {

// Where a started program's standard streams go.
struct StreamFiles {
  std::string input = "/dev/null";
  std::string output;             // a file, created or emptied
  std::string errors;             // a file; "" sends errors to the output file
  int outputDescriptor = -1;      // a descriptor of ours given as the output, instead of a file
  bool errorsIsTerminal = false;  // `errors` is a terminal to open as it is (a pty's slave)
};

// How a program ended: its exit code, or the signal that ended it.
struct ProgramEnd {
  int exitCode = -1;  // -1 when a signal ended it
  int signal = 0;
  bool Clean() const { return exitCode == 0; }
};

// A started program as the system knows it.
struct ProcessHandle {
  std::int64_t id = -1;  // the process id
  int endNotice = -1;    // becomes readable when the program ends
};

// Starts `program` with `arguments` (without the program itself) and exactly
// `environment` (NAME=value); the id is -1 when it could not be started.
ProcessHandle StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const StreamFiles& streams);
// Waits up to `limit` for the end; nothing when it still runs. Collects the
// process once it has ended, after which the handle names nothing.
std::optional<ProgramEnd> AwaitEnd(ProcessHandle& process, std::chrono::milliseconds limit);
void SendSignal(const ProcessHandle& process, int signal);
// Kills a program that still runs and collects it.
void KillProcess(ProcessHandle& process);
// Kills the process with this id, one the test did not start (a program's child).
void EndProcess(std::int64_t id);
// True while the process with this id runs: neither gone nor ended and uncollected.
bool ProcessRuns(std::int64_t id);
// Our own environment, NAME=value.
std::vector<std::string> OwnEnvironment();

}  // namespace ta::test
