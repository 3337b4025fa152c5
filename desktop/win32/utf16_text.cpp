/*
 * Decodes UTF-8 one code point at a time and writes each as one UTF-16 unit or a surrogate pair.
 * Malformed input never stops the conversion: the decoder consumes at least one byte per step.
 */
#include "desktop/win32/utf16_text.h"

#include <cstdint>

namespace ta {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `text[at]` and the bytes it takes; a malformed,
// overlong or surrogate sequence is one replacement character of one byte.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t point = 0;
  // The lowest code point that needs this length, used to reject overlong forms: C0 80 decodes to
  // 0, below 0x80.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, smallest = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  // Checked before the following bytes are read, so a sequence cut off by the end of the text is
  // not read past it.
  if (at + length > text.size()) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kReplacement, 1};
    point = (point << 6) | (byte(i) & 0x3F);
  }
  if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {kReplacement, 1};
  }
  return {point, length};
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto [point, length] = DecodeOne(text, at);
    at += length;
    if (point < 0x10000) {
      wide.push_back(static_cast<char16_t>(point));
    } else {
      // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      const char32_t above = point - 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
    }
  }
  return wide;
}

}  // namespace ta
