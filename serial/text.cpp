#include "serial/text.h"

#include <algorithm>

namespace ta {

bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

namespace {

bool IsShiftJisTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A lead byte counts as the start of a character only with a valid trail byte
// behind it, so line noise can never swallow a CR or an "OK".
bool IsShiftJisPair(std::string_view text, int i) {
  return i + 1 < static_cast<int>(text.size()) &&
         IsShiftJisLeadByte(static_cast<unsigned char>(text[i])) &&
         IsShiftJisTrailByte(static_cast<unsigned char>(text[i + 1]));
}

}  // namespace

GrowingFind FindInGrowingText(std::string_view text, std::string_view what, int from) {
  const int size = static_cast<int>(text.size());
  // Bytes a position needs behind it before neither its match test nor its step can change.
  const int settled = std::max(static_cast<int>(what.size()), 2);
  int i = std::clamp(from, 0, size);
  int resumeAt = -1;
  while (i < size) {
    if (resumeAt < 0 && size - i < settled) resumeAt = i;
    if (text.substr(static_cast<std::size_t>(i)).starts_with(what)) return {i, i};
    i += IsShiftJisPair(text, i) ? 2 : 1;
  }
  if (what.empty()) return {i, i};
  return {-1, resumeAt < 0 ? i : resumeAt};
}

int Find(std::string_view text, std::string_view what, int from) {
  return FindInGrowingText(text, what, from).found;
}

int Find(std::string_view text, char what, int from) {
  return Find(text, std::string_view(&what, 1), from);
}

std::string Mid(std::string_view text, int first, int count) {
  const int size = static_cast<int>(text.size());
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= size) return {};
  count = std::min(count, size - first);
  return std::string(text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

std::string Tail(std::string_view text, int first) {
  return Mid(text, first, static_cast<int>(text.size()));
}

std::string Head(std::string_view text, int count) {
  return Mid(text, 0, count);
}

}  // namespace ta
