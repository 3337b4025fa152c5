// The console tactl runs in, the platform's way (posix_console.cpp or
// win32_console.cpp, chosen by the build; console.cpp for what is the same on
// both): its command line, its standard streams, how wide the terminal is, how
// its text is shown, and asking the user there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ta::cli {

// The program's arguments (argv[0] first) in UTF-8, as tactl keeps all text;
// Windows hands main() them in the system's code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The language the system's user interface is set to ("ja-JP"), for a user
// whose environment names no locale, as on Windows; "" where the environment
// is the whole answer (Linux).
std::string SystemDisplayLanguage();

enum class StandardStream { kInput, kOutput, kError };

// True when the stream is an interactive console, not a file, pipe or device.
bool IsTerminal(StandardStream stream);

// The columns of the terminal behind the stream; 0 when it is none or does not say.
std::size_t TerminalColumns(StandardStream stream);

// Text for people as it is shown or read where `stream` goes: in the charset
// of the locale on Linux (cli/posix_charset.h: EUC-JP under ja_JP.eucJP; UTF-8
// as it is under a UTF-8 or the C locale); on Windows as it is on the console,
// which ConsoleSession makes UTF-8, and in the console's own code page in a
// file or pipe (cli/win32_code_page.h: 932 on a Japanese Windows), as
// Windows' own tools write it. Not for JSON or a backup, which stay UTF-8.
std::string InTerminalCharset(StandardStream stream, std::string_view utf8);
// True when the charset of standard output and standard error has a form of
// every character of `utf8`.
bool TerminalCharsetHolds(std::string_view utf8);

// Asks `question` on the terminal; true for yes. Failure 1 when there is no
// terminal to ask on (the caller's `flagHint`, such as --yes, is then needed).
bool Confirm(const std::string& question, const std::string& flagHint);

enum class StreamWrite { kWritten, kReaderGone, kFailed };
// Writes all of `bytes` to standard output or standard error, byte for byte.
// kReaderGone when the reading end of a pipe has closed; kFailed with `error`
// (the system's reason) for anything else.
StreamWrite WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error);

// The end a closed pipe gives every Unix tool: death by SIGPIPE on Linux; on
// Windows, which has no such signal, exit code 141, what a shell reports for it.
[[noreturn]] void EndAsReaderGone();

// For its life, the console is set up for tactl: a reader going away is seen
// where tactl writes its results rather than ending it halfway through a write
// to the adapter (Linux: SIGPIPE ignored); a Windows console shows tactl's
// UTF-8 text as UTF-8 (otherwise it reads bytes in the system's code page),
// and gets its own code page back at the end. Its own code page is kept for
// what goes to a file or pipe (InTerminalCharset).
class ConsoleSession {
 public:
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

 private:
  [[maybe_unused]] unsigned previousCodePage_ = 0;  // Windows only
};

}  // namespace ta::cli
