// The console tactl runs in: whether a standard stream is a terminal, and the
// encoding its text is shown in.
#pragma once

namespace ta::cli {

enum class StandardStream { kInput, kOutput, kError };

// True when the stream is an interactive console, not a file, pipe or device.
bool IsTerminal(StandardStream stream);

// For its life, the console shows tactl's UTF-8 text as UTF-8 (a Windows
// console otherwise reads bytes in the system's code page); the code page it
// found is put back at the end. Nothing to do on Linux.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned previousCodePage_ = 0;
};

}  // namespace ta::cli
