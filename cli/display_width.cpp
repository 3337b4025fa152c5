/*
 * Measures, cuts and pads UTF-8 text by terminal columns. DisplayWidth and FitToColumns share one
 * loop: NextCharacter decodes the front of the view, Columns gives its width, and the view moves
 * on by the bytes used. NextCharacter reads text[0] unchecked, so both loops test for empty text
 * first.
 */
#include "cli/display_width.h"

#include <algorithm>

namespace ta::cli {

namespace {

struct Character {
  char32_t code;
  std::size_t bytes;
};

// The character at the start of `text`; a byte that starts no sequence is one character.
Character NextCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text counts as one byte, so remove_prefix never passes
  // the end.
  if (length > text.size()) length = 1;
  // The mask drops the length bits of the lead byte: for three bytes 0x7F >> 3 is 0x0F. E3 81 82
  // thus gives 3, then 0xC1, then 0x3042, a wide character.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return {lead, 1};
    code = (code << 6) | (byte & 0x3F);
  }
  return {code, length};
}

// East Asian wide and full-width characters (Unicode's EastAsianWidth W and F).
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The columns a character takes: none for the marks of quoted text (printable_text.h).
std::size_t Columns(char32_t c) {
  if (c == 0xFDD0 || c == 0xFDD1) return 0;
  return IsWide(c) ? 2 : 1;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  while (!text.empty()) {
    const Character character = NextCharacter(text);
    width += Columns(character.code);
    text.remove_prefix(character.bytes);
  }
  return width;
}

std::string FitToColumns(std::string_view text, std::size_t columns) {
  std::string fitted;
  std::size_t width = 0;
  while (!text.empty()) {
    const Character character = NextCharacter(text);
    const std::size_t next = width + Columns(character.code);
    // A wide character is never split: two of them in 3 columns leave only the first, 2 columns
    // wide.
    if (next > columns) break;
    fitted.append(text.substr(0, character.bytes));
    width = next;
    text.remove_prefix(character.bytes);
  }
  return fitted;
}

std::string PaddedTo(std::string_view text, std::size_t columns, std::size_t gap) {
  const std::size_t width = DisplayWidth(text);
  // Comparing before subtracting keeps the unsigned difference from wrapping when the text is
  // wider than the column. With columns 8 and gap 2, width 5 gets 3 spaces and width 7 gets 2.
  return std::string(text) + std::string(std::max(gap, columns > width ? columns - width : 0), ' ');
}

}  // namespace ta::cli
