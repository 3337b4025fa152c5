#include "config_app/field_length.h"

namespace ta {

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Bytes of the sequence a lead byte begins, 0 for a byte that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::size_t FieldLength(std::string_view text) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    bool whole = length > 0 && at + length <= text.size();
    for (std::size_t next = 1; whole && next < length; ++next) {
      whole = IsContinuation(static_cast<unsigned char>(text[at + next]));
    }
    if (!whole) {
      ++units;  // shown as one replacement character
      ++at;
      continue;
    }
    units += length == 4 ? 2 : 1;  // beyond U+FFFF: a surrogate pair
    at += length;
  }
  return units;
}

}  // namespace ta
