/*
 * Runs child programs with their output in files. The constructor chooses the files and starts the
 * process; output is later read back by path, even while the program runs. Every wait goes through
 * WaitForEnd, which stores the end and the run time, because a process can be collected only once.
 * The destructor kills what still runs and removes the files the launcher named itself.
 * ProgramHome supplies a private directory tree and an environment that points into it.
 */
#include "tests/support/program_process.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace ta::test {

namespace {

std::int64_t MsBetween(std::chrono::steady_clock::time_point from,
                       std::chrono::steady_clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, which is how Stored() answers for a
  // program without settings.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string UniqueName(const std::string& prefix) {
  // The counter is atomic so that threads get different numbers; the pid keeps test processes
  // running at the same time apart.
  static std::atomic<int> counter{0};
  return prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::vector<std::string> WithEnvironment(std::vector<std::string> environment,
                                         const std::vector<std::string>& changes) {
  for (const std::string& change : changes) {
    // The name keeps its "=", so the change "HOME=/x" removes "HOME=/old" but leaves "HOMEDIR=/y".
    // If two changes share a name, the later one wins.
    const std::string name = change.substr(0, change.find('=') + 1);
    std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name); });
    environment.push_back(change);
  }
  return environment;
}

std::vector<std::string> WithoutVariables(std::vector<std::string> environment,
                                          const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::erase_if(environment,
                  [&](const std::string& entry) { return entry.starts_with(name + "="); });
  }
  return environment;
}

ProgramProcess::ProgramProcess(ProgramStart start)
    : output_(std::move(start.output)),
      errors_(std::move(start.errors)),
      separateErrors_(start.separateErrors) {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // With a descriptor as the output and no path, output_ stays empty and Output() gives an empty
  // string.
  if (output_.empty() && start.outputDescriptor < 0) {
    output_ = temp / (UniqueName("ta-program") + ".out");
    ownFiles_.push_back(output_);
  }
  if (separateErrors_ && errors_.empty()) {
    errors_ = temp / (UniqueName("ta-program") + ".err");
    ownFiles_.push_back(errors_);
  }
  StreamFiles streams;
  streams.input = start.input;
  streams.output = output_.string();
  streams.outputDescriptor = start.outputDescriptor;
  streams.errors = separateErrors_ ? errors_.string() : std::string();
  streams.errorsIsTerminal = start.errorsIsTerminal;
  // Taken before the start, so the run time includes the launch itself.
  startedAt_ = std::chrono::steady_clock::now();
  process_ = StartProcess(start.program, start.arguments, start.environment, streams);
  // Kept apart from process_, whose handle names nothing after collection, so that Id() still
  // answers then.
  id_ = process_.id;
  started_ = process_.id > 0 && process_.endNotice >= 0;
}

ProgramProcess::ProgramProcess(const std::string& path, std::vector<std::string> environment,
                               std::filesystem::path output)
    : ProgramProcess(ProgramStart{
          .program = path, .environment = std::move(environment), .output = std::move(output)}) {}

ProgramProcess::~ProgramProcess() {
  // The program goes first, so that it no longer writes to the files removed below.
  KillProcess(process_);
  for (const std::filesystem::path& file : ownFiles_) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
}

std::optional<ProgramEnd> ProgramProcess::WaitForEnd(std::chrono::milliseconds limit) {
  // Later calls get the stored end without touching the collected process again.
  if (end_) return end_;
  end_ = AwaitEnd(process_, limit);
  if (end_) {
    endedAt_ = std::chrono::steady_clock::now();
    ranMs_ = MsBetween(startedAt_, endedAt_);
  }
  return end_;
}

std::optional<ProgramEnd> ProgramProcess::EndOnSignal(int signal, std::chrono::milliseconds limit,
                                                      std::int64_t& tookMs) {
  const auto sent = std::chrono::steady_clock::now();
  Signal(signal);
  const std::optional<ProgramEnd> end = WaitForEnd(limit);
  tookMs = end ? MsBetween(sent, endedAt_) : -1;
  return end;
}

ProgramRun ProgramProcess::Finish(std::chrono::milliseconds limit) {
  ProgramRun run;
  run.end = WaitForEnd(limit);
  // run.end is left as it was, so an overrun shows as an empty end although the program is now
  // dead. Killing before reading also means the output no longer grows under the reader.
  KillProcess(process_);
  // Only files: a device given as the output (/dev/full) is not read back.
  if (std::filesystem::is_regular_file(output_)) run.output = Output();
  if (separateErrors_ && std::filesystem::is_regular_file(errors_)) run.errors = Errors();
  return run;
}

// Rereads the whole output on each round, with WaitForEnd as the pause of up to 10 ms between
// looks. The first look comes before the deadline check, so text already written is found even
// with a zero limit.
bool ProgramProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (Output().find(text) != std::string::npos) return true;
    if (end_ || std::chrono::steady_clock::now() >= deadline) return false;
    // Ended: one more look at what it wrote last.
    if (WaitForEnd(std::chrono::milliseconds(10))) {
      return Output().find(text) != std::string::npos;
    }
  }
}

ProgramRun RunProgram(ProgramStart start, std::chrono::milliseconds limit) {
  // Finish copies the output into the result before this object's destructor removes the
  // launcher's files.
  ProgramProcess program(std::move(start));
  return program.Finish(limit);
}

ProgramHome::ProgramHome(const std::string& prefix)
    : root_(std::filesystem::temp_directory_path() / UniqueName(prefix)) {
  // Pids are reused, so a directory left by an earlier process could bear the same name.
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_ / "config" / "ZEL");
  std::filesystem::create_directories(root_ / "run");
  // The XDG specification requires the runtime directory to be accessible to its owner only.
  std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
}

ProgramHome::~ProgramHome() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void ProgramHome::MapCom1To(const std::string& device) const {
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // program starts. Each call replaces the earlier mapping.
  std::ofstream(root_ / "config" / "ZEL" / "ports.conf") << "[Ports]\nCOM1=" << device << "\n";
}

std::string ProgramHome::Stored(const std::string& program) const {
  return ReadWholeFile(root_ / "config" / "ZEL" / (program + ".conf"));
}

std::vector<std::string> ProgramHome::Environment() const {
  // Built from nothing rather than from our own environment, so the user's settings and display do
  // not reach the program.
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

}  // namespace ta::test
