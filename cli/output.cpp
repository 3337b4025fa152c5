#include "cli/output.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/console.h"
#include "cli/printable_text.h"
#include "cli/translation.h"
#include "serial/messages.h"

namespace ta::cli {

namespace {

// Writes all of `bytes` to `fd`; false, with errno set, when it cannot.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The end a closed pipe gives every Unix tool: death by SIGPIPE, which tactl
// otherwise ignores so that a closed stderr cannot cut a write to the adapter short.
[[noreturn]] void EndByBrokenPipe() {
  ::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  ::raise(SIGPIPE);
  ::_exit(128 + SIGPIPE);
}

}  // namespace

void WriteStandardError(std::string_view text) {
  WriteAll(STDERR_FILENO, text);
}

bool Output::ShowsStatus() const {
  return !json_ && !quiet_ && IsTerminal(StandardStream::kError);
}

void WriteStandardOutput(std::string_view bytes) {
  if (WriteAll(STDOUT_FILENO, bytes)) return;
  if (errno == EPIPE) EndByBrokenPipe();
  throw Failure(kExitUsage, Tr("cannot write to standard output: %1", SystemErrorText(errno)));
}

void Output::Note(const std::string& text) const {
  if (!quiet_) WriteStandardError(PrintableLines(text) + "\n");
}

void Output::Warn(const std::string& text) const {
  WriteStandardError("tactl: " + Tr("warning: %1", PrintableLines(text)) + "\n");
}

void Output::Result(const Field& result) const {
  if (json_) {
    WriteStandardOutput(
        ResultJson(result).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
        "\n");
    return;
  }
  const std::string text = ResultText(result);
  if (!text.empty()) WriteStandardOutput(PrintableLines(text) + (text.ends_with('\n') ? "" : "\n"));
}

void Output::Error(const Failure& failure) const {
  if (json_) {
    // JSON escapes control characters itself.
    nlohmann::ordered_json error = {{"error", failure.Message()},
                                    {"exit", static_cast<int>(failure.Code())}};
    if (!failure.Setting().empty()) error["setting"] = failure.Setting();
    WriteStandardError(
        error.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  } else {
    WriteStandardError("tactl: " + PrintableLines(failure.Message()) + "\n");
  }
}

}  // namespace ta::cli
