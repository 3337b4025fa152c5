#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// clang-format off: after windows.h
#include <shellapi.h>
// clang-format on

#include <algorithm>

#include "base/win32_text.h"
#include "cli/console.h"
#include "cli/win32_code_page.h"

namespace ta::cli {

namespace {

HANDLE HandleOf(StandardStream stream) {
  return ::GetStdHandle(stream == StandardStream::kInput    ? STD_INPUT_HANDLE
                        : stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE
                                                            : STD_ERROR_HANDLE);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  // The wide command line keeps characters that the ANSI code page of argv may lack; argv serves
  // only when the split fails.
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

std::string SystemDisplayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID language = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (::LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  return Utf8FromWide(name);
}

bool IsTerminal(StandardStream stream) {
  // Only a console has a console mode; _isatty would also take the NUL device for one.
  DWORD mode = 0;
  return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

namespace {

// Text that goes to a file or pipe: in the console's output code page as it
// was before ConsoleSession made it UTF-8, else (no console) the ANSI code page.
const CodePageConverter& RedirectedText() {
  static const CodePageConverter converter(::GetConsoleOutputCP() != 0 ? ::GetConsoleOutputCP()
                                                                       : ::GetACP());
  return converter;
}

}  // namespace

// The console shows UTF-8 (ConsoleSession).
std::string InTerminalCharset(StandardStream stream, std::string_view utf8) {
  return IsTerminal(stream) ? std::string(utf8) : RedirectedText().Converted(utf8);
}

bool TerminalCharsetHolds(std::string_view utf8) {
  return (IsTerminal(StandardStream::kOutput) && IsTerminal(StandardStream::kError)) ||
         RedirectedText().Holds(utf8);
}

std::size_t TerminalColumns(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(HandleOf(stream), &info)) return 0;
  // The window's width, not the buffer's, which may be far wider than what shows.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  // Both window edges are inclusive: Left 0 and Right 119 make 120 columns. 0 means unknown, for
  // which StatusUpdate takes its default.
  return columns > 0 ? static_cast<std::size_t>(columns) : 0;
}

StreamWrite WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error) {
  const HANDLE handle = HandleOf(stream);
  while (!bytes.empty()) {
    DWORD n = 0;
    // WriteFile counts in a DWORD, so at most 1 MiB goes out at a time. A short write is no
    // failure: the loop drops the n bytes taken and sends the rest.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    if (!::WriteFile(handle, bytes.data(), chunk, &n, nullptr) || n == 0) {
      const DWORD cause = ::GetLastError();
      // These two codes mean the pipe's other end is closed; this gets its own result, and error
      // stays untouched.
      if (cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE) return StreamWrite::kReaderGone;
      error = WindowsErrorText(cause);
      return StreamWrite::kFailed;
    }
    bytes.remove_prefix(n);
  }
  return StreamWrite::kWritten;
}

void EndAsReaderGone() {
  ::ExitProcess(141);
}

ConsoleSession::ConsoleSession() : previousCodePage_(::GetConsoleOutputCP()) {
  RedirectedText();  // its code page taken now, while the console still has its own
  if (previousCodePage_ != 0) ::SetConsoleOutputCP(CP_UTF8);
}

ConsoleSession::~ConsoleSession() {
  if (previousCodePage_ != 0) ::SetConsoleOutputCP(previousCodePage_);
}

}  // namespace ta::cli
