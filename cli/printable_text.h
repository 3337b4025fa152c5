// Text from outside (files, arguments, ports.conf, the adapter, USB device
// names) made safe to show on a terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ta::cli {

// `text` with every character that is not printable written as an escape:
// TAB, LF and CR as \t \n \r, other control bytes (ESC, NUL, DEL…) and bytes
// that are not UTF-8 as \xHH, the C1 controls as \u0080…\u009F, the
// characters that turn the direction of text (U+202A to U+202E, U+2066 to
// U+2069) as \u202E and so on. Printable UTF-8 such as Japanese stays as it
// is, and so does the backslash, so the result of a printable text is that text.
std::string PrintableText(std::string_view text);

// The same for a message of several lines: each line made printable, the line
// breaks between them kept.
std::string PrintableLines(std::string_view text);

// The code point of the well-formed UTF-8 character at the start of `text`,
// and its length in bytes; nothing where `text` starts with no such character.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};
std::optional<Utf8Character> FirstCharacter(std::string_view text);

// "U+FF10": a code point as Unicode writes it.
std::string CodePointName(char32_t code);

// --- Text from outside inside a message --------------------------------------
//
// A message keeps what it quotes (a value typed, a path, a key of a file) as
// it came, marked, and each printer shows it its own way: as text for people,
// escaped whole, a line break in it too (ShownMessage); in JSON as it is, for
// JSON's own escapes (PlainMessage).
//
//   Tr("cannot open %1", Outside(path))

// `text` marked as quoted from outside.
std::string Outside(std::string_view text);

// The characters of quoted input a message shows at most; a longer one is cut.
inline constexpr std::size_t kExcerptCharacters = 64;
// The same for input that may be of any length (a value typed, a key of a
// file): the first kExcerptCharacters characters and "…" when there are more.
std::string OutsideExcerpt(std::string_view text);

// A message as text for people: what it quotes from outside made printable
// whole (PrintableText), the rest line by line (PrintableLines).
std::string ShownMessage(std::string_view message);

// A message as it is, for JSON: the marks of what it quotes taken out.
std::string PlainMessage(std::string_view message);

}  // namespace ta::cli
