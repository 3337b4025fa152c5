/*
 * Makes a received command line readable in the log, byte by byte and reversibly, apart from one
 * closing CR.
 */
#include "sim/log_text.h"

namespace ta::sim {

std::string LogText(std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const bool printable = byte >= 0x20 && byte <= 0x7E;
    // A typed \x41 is logged as \x5cx41, so it cannot pass for the single byte 0x41.
    const bool startsAnEscape = byte == '\\' && i + 1 < line.size() && line[i + 1] == 'x';
    if (printable && !startsAnEscape) {
      text += static_cast<char>(byte);
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0x0F];
    }
  }
  return text;
}

}  // namespace ta::sim
