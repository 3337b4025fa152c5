/*
 * Connects the program to the POSIX standard streams: it maps a stream to its descriptor, converts
 * UTF-8 for the terminal, asks for the width and writes bytes. WriteStandardStream sends its bytes
 * unconverted; conversion is the separate step of InTerminalCharset. ConsoleSession ignores
 * SIGPIPE from its construction on, so a closed pipe shows up as EPIPE and is returned as
 * kReaderGone, and EndAsReaderGone puts the default action back to end the process by that signal.
 */
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "base/messages.h"
#include "cli/console.h"
#include "cli/posix_charset.h"

namespace ta::cli {

namespace {

int DescriptorOf(StandardStream stream) {
  return stream == StandardStream::kInput    ? STDIN_FILENO
         : stream == StandardStream::kOutput ? STDOUT_FILENO
                                             : STDERR_FILENO;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::string SystemDisplayLanguage() {
  return {};
}

namespace {

const CharsetConverter& TerminalConverter() {
  // Built at the first use and kept for the process, so the environment's locale is read once.
  static const CharsetConverter converter(TerminalCharsetFromEnvironment());
  return converter;
}

}  // namespace

// A file or pipe gets the locale's charset too, as other tools write it.
std::string InTerminalCharset(StandardStream, std::string_view utf8) {
  return TerminalConverter().Converted(utf8);
}

bool TerminalCharsetHolds(std::string_view utf8) {
  return TerminalConverter().Holds(utf8);
}

bool IsTerminal(StandardStream stream) {
  return ::isatty(DescriptorOf(stream)) != 0;
}

std::size_t TerminalColumns(StandardStream stream) {
  struct winsize size {};
  if (::ioctl(DescriptorOf(stream), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

StreamWrite WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error) {
  const int fd = DescriptorOf(stream);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 sets no errno, so EIO stands in for it.
      const int cause = n < 0 ? errno : EIO;
      if (cause == EPIPE) return StreamWrite::kReaderGone;
      error = ta::SystemErrorText(cause);
      return StreamWrite::kFailed;
    }
    // write may take only a part: of 10 bytes with n = 4, the last 6 go round again.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return StreamWrite::kWritten;
}

void EndAsReaderGone() {
  ::signal(SIGPIPE, SIG_DFL);
  // A blocked SIGPIPE would only stay pending after raise, so it is unblocked first.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  ::raise(SIGPIPE);
  ::_exit(128 + SIGPIPE);
}

ConsoleSession::ConsoleSession() {
  ::signal(SIGPIPE, SIG_IGN);
}

ConsoleSession::~ConsoleSession() = default;

}  // namespace ta::cli
