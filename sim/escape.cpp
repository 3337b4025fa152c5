/*
 * Turns bytes into printable text, with quotes and backslashes escaped too so that the result
 * stays unambiguous.
 */
#include "sim/escape.h"

namespace ta::sim {

std::string EscapeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    switch (c) {
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '"':
        text += "\\\"";
        break;
      default: {
        // Unsigned, since a negative char would give an index outside kHex. Byte 0x1B becomes
        // "\x1b", from digits 1 and 11.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E) {
          text += c;
        } else {
          text += "\\x";
          text += kHex[byte >> 4];
          text += kHex[byte & 0x0F];
        }
      }
    }
  }
  return text;
}

}  // namespace ta::sim
