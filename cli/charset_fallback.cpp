#include "cli/charset_fallback.h"

#include "cli/printable_text.h"

namespace ta::cli {

namespace {

// "\u30FC": a character that has no form in the charset.
std::string Escape(char32_t code) {
  return "\\u" + CodePointName(code).substr(2);
}

}  // namespace

std::string ConvertedWithFallback(std::string_view utf8, const CharsetForms& forms) {
  std::string out;
  out.reserve(utf8.size());
  while (!forms.exact(utf8, out)) {
    // utf8 starts with a character the charset lacks, or with a byte that is no UTF-8.
    const auto character = FirstCharacter(utf8);
    const std::size_t length = character ? character->length : 1;
    const std::string nearest = character ? forms.nearest(utf8.substr(0, length)) : "";
    out += !nearest.empty() && nearest != "?" ? nearest
           : character                        ? Escape(character->code)
                                              : std::string("?");
    utf8.remove_prefix(length);
  }
  return out;
}

bool HeldWhole(std::string_view utf8, const CharsetForms& forms) {
  std::string ignored;
  return forms.exact(utf8, ignored);
}

bool CopyAsciiStart(std::string_view& in, std::string& out) {
  std::size_t ascii = 0;
  while (ascii < in.size() && static_cast<unsigned char>(in[ascii]) < 0x80) ++ascii;
  out.append(in.substr(0, ascii));
  in.remove_prefix(ascii);
  return in.empty();
}

}  // namespace ta::cli
