// The launcher's system calls on Linux: posix_spawn, a pidfd to wait on, waitpid.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "tests/support/process_system.h"

extern char** environ;

namespace ta::test {

namespace {

// The pointers lead into the strings' own buffers, so `texts` must stay alive and unchanged while
// they are used. The closing null marks the end of the array for the spawn call.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A process either exits or is killed by a signal, so one field is set: status 0x0100 gives exit
// code 1, status 9 gives signal 9.
ProgramEnd EndFromStatus(int status) {
  ProgramEnd end;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// Once the process is collected the system may reuse its id, so the whole handle is reset and not
// just the descriptor closed.
void Forget(ProcessHandle& process) {
  if (process.endNotice >= 0) ::close(process.endNotice);
  process = {};
}

}  // namespace

ProcessHandle StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const StreamFiles& streams) {
  // By convention the first argument is the program itself.
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = environment;
  std::vector<char*> rawArgs = NullTerminated(argv);
  std::vector<char*> rawEnv = NullTerminated(envp);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order they are added.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.input.c_str(), O_RDONLY, 0);
  if (streams.outputDescriptor >= 0) {
    posix_spawn_file_actions_adddup2(&actions, streams.outputDescriptor, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (streams.errors.empty()) {
    // Must follow the standard output actions, or errors would go to the output inherited from the
    // parent. Sharing one descriptor also shares the file position, so neither stream overwrites
    // the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else if (streams.errorsIsTerminal) {
    // The terminal exists already, so it is neither created nor truncated, and O_NOCTTY keeps it
    // from becoming the child's controlling terminal.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.errors.c_str(),
                                     O_WRONLY | O_NOCTTY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid = -1;
  // posix_spawn returns the error itself, and after a failure the content of pid is unspecified,
  // hence the reset.
  if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, rawArgs.data(), rawEnv.data()) != 0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);

  ProcessHandle process;
  if (pid <= 0) return process;
  process.id = pid;
  // Through syscall(): glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
  process.endNotice = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  return process;
}

// When the limit passes, the handle stays valid, so the caller can wait again or call KillProcess.
std::optional<ProgramEnd> AwaitEnd(ProcessHandle& process, std::chrono::milliseconds limit) {
  if (process.id <= 0) return std::nullopt;
  if (process.endNotice >= 0) {
    // A pidfd becomes readable when its process ends.
    pollfd ended{process.endNotice, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // Worked out anew after each interruption: with a limit of 500 ms and a signal at 200 ms,
      // the next poll gets about 300.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // A negative timeout would make poll wait forever, so a passed deadline counts as 0.
      const int ready =
          ::poll(&ended, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
      if (ready > 0) break;
      if (ready == 0 || errno != EINTR) return std::nullopt;
    }
  }
  int status = 0;
  pid_t collected = -1;
  while ((collected = ::waitpid(static_cast<pid_t>(process.id), &status, 0)) < 0 &&
         errno == EINTR) {
  }
  Forget(process);
  if (collected <= 0) return std::nullopt;
  return EndFromStatus(status);
}

void SendSignal(const ProcessHandle& process, int signal) {
  // For kill, 0 and negative ids mean whole groups of processes, so they are kept out.
  if (process.id > 0) ::kill(static_cast<pid_t>(process.id), signal);
}

void KillProcess(ProcessHandle& process) {
  if (process.id <= 0) return;
  ::kill(static_cast<pid_t>(process.id), SIGKILL);
  // SIGKILL cannot be caught, so this wait needs no limit; it collects the child so that no zombie
  // remains.
  while (::waitpid(static_cast<pid_t>(process.id), nullptr, 0) < 0 && errno == EINTR) {
  }
  Forget(process);
}

// Signals without collecting, so the id need not be a child of this process.
void EndProcess(std::int64_t id) {
  if (id > 0) ::kill(static_cast<pid_t>(id), SIGKILL);
}

bool ProcessRuns(std::int64_t id) {
  std::ifstream in("/proc/" + std::to_string(id) + "/stat");
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  // The program name stands in parentheses and may hold some itself, so the last ") " counts: in
  // "42 (a) b) S 1" the state is S. A zombie counts as ended, and so does a missing file, which
  // reads as empty text.
  const std::size_t state = stat.rfind(") ");
  return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  return environment;
}

}  // namespace ta::test
