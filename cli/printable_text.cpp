/*
 * Turns text into what a terminal can show, and carries quoted text through messages between two
 * marks. Outside strips marks already in the text and adds one pair, so a message never holds
 * nested quotations; ShownMessage and PlainMessage later split it at those marks with
 * ForEachStretch. Escaping happens only at display, in PrintableText, which relies on
 * SequenceLength to accept a sequence before CodePoint decodes it.
 */
#include "cli/printable_text.h"

namespace ta::cli {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view text) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  // low and high bound the second byte, where the lead byte alone cannot rule out a bad sequence:
  // E0 needs A0 or more and F0 needs 90 or more (overlong forms), ED stops at 9F (surrogates), F4
  // at 8F (above U+10FFFF).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so at(1) and the loop below stay inside the text.
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
  }
  return length;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

void AppendCodeEscape(std::string& out, unsigned code) {
  out += "\\u";
  // Four digits are enough: IsEscapedCharacter accepts nothing above U+2069.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0x0F];
}

// The code point of a well-formed sequence of `length` bytes.
unsigned CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  // The shift leaves the payload bits of the lead byte: for three bytes 0x7F >> 3 is 0x0F. So E3
  // 83 BC gives 3, then 0xC3, then 0x30FC.
  unsigned code = sequence.size() == 1 ? lead : lead & (0x7Fu >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
  }
  return code;
}

// C1 controls, and the embeddings, overrides and isolates that reorder what follows them.
bool IsEscapedCharacter(unsigned code) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// The marks around text from outside: U+FDD0 and U+FDD1, noncharacters, which
// Unicode keeps for a program's own use and no text from outside holds.
constexpr std::string_view kOpenMark = "\xEF\xB7\x90";
constexpr std::string_view kCloseMark = "\xEF\xB7\x91";

// `text` without the marks: quoted again, it is one quotation.
std::string WithoutMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (text.starts_with(kOpenMark) || text.starts_with(kCloseMark)) {
      // Both marks are three bytes long, so one size serves for either.
      text.remove_prefix(kOpenMark.size());
      continue;
    }
    out += text.front();
    text.remove_prefix(1);
  }
  return out;
}

// Calls `plain` with each stretch of `message` outside the marks and `quoted`
// with each stretch inside them.
template <typename Plain, typename Quoted>
void ForEachStretch(std::string_view message, Plain plain, Quoted quoted) {
  while (!message.empty()) {
    const auto open = message.find(kOpenMark);
    // Without an opening mark this is the whole rest, as substr takes npos for "to the end"; a
    // quotation whose closing mark is absent likewise runs to the end of the message. A stretch
    // may be empty.
    plain(message.substr(0, open));
    if (open == std::string_view::npos) return;
    message.remove_prefix(open + kOpenMark.size());
    const auto close = message.find(kCloseMark);
    quoted(message.substr(0, close));
    if (close == std::string_view::npos) return;
    message.remove_prefix(close + kCloseMark.size());
  }
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte >= 0x20 && byte != 0x7F) {
        out += static_cast<char>(byte);
      } else if (byte == '\t') {
        out += "\\t";
      } else if (byte == '\n') {
        out += "\\n";
      } else if (byte == '\r') {
        out += "\\r";
      } else {
        AppendByteEscape(out, byte);
      }
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(text.substr(i));
    // Only the one bad byte is escaped and reading resumes right after it, so a good character
    // behind a broken sequence survives: E3 41 becomes \xE3 followed by A.
    if (length == 0) {
      AppendByteEscape(out, byte);
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    if (const unsigned code = CodePoint(sequence); IsEscapedCharacter(code)) {
      AppendCodeEscape(out, code);
    } else {
      out.append(sequence);
    }
    i += length;
  }
  return out;
}

std::string PrintableLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (;;) {
    // The text is cut at each LF before PrintableText could escape it. A CR in front of it stays
    // in the line and shows as \r.
    const auto end = text.find('\n');
    out += PrintableText(text.substr(0, end));
    if (end == std::string_view::npos) return out;
    out += '\n';
    text.remove_prefix(end + 1);
  }
}

std::optional<Utf8Character> FirstCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  // SequenceLength knows only multibyte leads and returns 0 for ASCII, so ASCII is settled here.
  const std::size_t length = lead < 0x80 ? 1 : SequenceLength(text);
  if (length == 0) return std::nullopt;
  return Utf8Character{static_cast<char32_t>(CodePoint(text.substr(0, length))), length};
}

std::string CodePointName(char32_t code) {
  std::string name = "U+";
  // At least four digits, more only when needed: 0x41 gives U+0041, 0x1F600 gives U+1F600.
  const int digits = code > 0xFFFF ? (code > 0xFFFFF ? 6 : 5) : 4;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) name += kHex[(code >> shift) & 0x0F];
  return name;
}

std::string Outside(std::string_view text) {
  return std::string(kOpenMark) + WithoutMarks(text) + std::string(kCloseMark);
}

std::string OutsideExcerpt(std::string_view text) {
  std::size_t end = 0;
  // The limit is tested before a further character is taken, so a text of exactly 64 characters
  // ends the loop and is quoted uncut, while a 65th brings the "…". The cut never splits a
  // well-formed character.
  for (std::size_t characters = 0; end < text.size(); ++characters) {
    if (characters == kExcerptCharacters) return Outside(std::string(text.substr(0, end)) + "…");
    // 0 means ASCII or a byte that is not UTF-8; each counts as one character.
    const std::size_t length = SequenceLength(text.substr(end));
    end += length == 0 ? 1 : length;
  }
  return Outside(text);
}

std::string ShownMessage(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  ForEachStretch(
      message, [&](std::string_view plain) { out += PrintableLines(plain); },
      [&](std::string_view quoted) { out += PrintableText(quoted); });
  return out;
}

std::string PlainMessage(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  const auto append = [&](std::string_view stretch) { out += stretch; };
  ForEachStretch(message, append, append);
  return out;
}

}  // namespace ta::cli
