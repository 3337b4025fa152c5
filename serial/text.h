// Byte-string operations on adapter replies and Japanese (Shift_JIS) texts.
// Positions count bytes from 0; "not found" is -1. Every function is pure.
#pragma once

#include <string>
#include <string_view>

namespace ta {

// True for a byte that starts a two-byte Shift_JIS character.
bool IsShiftJisLeadByte(unsigned char byte);

// Position of the first occurrence of `what` at or after `from`, or -1.
// Two-byte Shift_JIS characters are stepped over as units, so a match never
// starts inside one. An empty `what` is found at `from` (clamped to the text).
int Find(std::string_view text, std::string_view what, int from = 0);
int Find(std::string_view text, char what, int from = 0);
inline bool Contains(std::string_view text, std::string_view what) {
  return Find(text, what) >= 0;
}

// Find over a text that keeps growing at its end, such as a reply still
// arriving. `from` is 0 or the `resumeAt` of an earlier call on a shorter start
// of the same text. `found` is what Find(text, what) gives at or after `from`;
// `resumeAt` is the first position whose outcome (a match, or how far the
// two-byte stepping goes from it) more bytes could still change, so that the
// next call on the longer text searches only from there and decides exactly
// as a search of the whole text would.
struct GrowingFind {
  int found;
  int resumeAt;
};
GrowingFind FindInGrowingText(std::string_view text, std::string_view what, int from);

// Clamped substring: a negative `first` or `count` counts as 0, `count` is cut
// to what is left after `first`, a `first` past the end gives "".
std::string Mid(std::string_view text, int first, int count);
// The substring from `first` to the end, clamped like Mid.
std::string Tail(std::string_view text, int first);
// The first `count` bytes: "" for a negative count, the whole text at or above its length.
std::string Head(std::string_view text, int count);

}  // namespace ta
