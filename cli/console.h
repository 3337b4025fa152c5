// The console tactl runs in: whether a standard stream is a terminal, and how
// wide the terminal is.
#pragma once

#include <cstddef>

namespace ta::cli {

enum class StandardStream { kInput, kOutput, kError };

// True when the stream is an interactive console, not a file, pipe or device.
bool IsTerminal(StandardStream stream);

// The columns of the terminal behind the stream; 0 when it is none or does not say.
std::size_t TerminalColumns(StandardStream stream);

}  // namespace ta::cli
