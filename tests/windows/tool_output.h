// What the tools that read programs from outside print: UTF-8 lines ending in
// LF, as the test scripts read them.
#pragma once

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string_view>

namespace ta {

inline void BinaryStandardOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
}

inline void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace ta
