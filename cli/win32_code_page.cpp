/*
 * Converts UTF-8 text to a Windows code page one character at a time. Forms() packs an exact and a
 * best-fit conversion as callbacks, which Converted() and Holds() hand to the shared fallback
 * functions. Code page 0 bypasses both: text passes unchanged and counts as held.
 */
#include "cli/win32_code_page.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "base/win32_text.h"
#include "cli/printable_text.h"

namespace ta::cli {

namespace {

// One character in `codePage`: with `exact`, only its own form; otherwise the
// form Windows' best fit gives it. "" when there is none.
std::string InCodePage(unsigned codePage, std::string_view character, bool exact) {
  const std::wstring wide = WideFromUtf8(std::string(character));
  char bytes[16];
  BOOL lacking = FALSE;
  const int size =
      ::WideCharToMultiByte(codePage, exact ? WC_NO_BEST_FIT_CHARS : 0, wide.data(),
                            static_cast<int>(wide.size()), bytes, sizeof bytes, nullptr, &lacking);
  // lacking is set when Windows put in its default character; without this test a substitute such
  // as "?" would pass for a real form.
  if (size <= 0 || lacking) return {};
  return std::string(bytes, static_cast<std::size_t>(size));
}

}  // namespace

// The callbacks capture this, so they must not outlive the converter. When the first returns
// false, in begins at the character that failed and out holds what came before it.
CharsetForms CodePageConverter::Forms() const {
  return {[this](std::string_view& in, std::string& out) {
            while (!CopyAsciiStart(in, out)) {
              const auto character = FirstCharacter(in);
              if (!character) return false;
              const std::string form = InCodePage(codePage_, in.substr(0, character->length), true);
              if (form.empty()) return false;
              out += form;
              in.remove_prefix(character->length);
            }
            return true;
          },
          [this](std::string_view character) { return InCodePage(codePage_, character, false); }};
}

std::string CodePageConverter::Converted(std::string_view utf8) const {
  if (codePage_ == 0) return std::string(utf8);
  return ConvertedWithFallback(utf8, Forms());
}

bool CodePageConverter::Holds(std::string_view utf8) const {
  return codePage_ == 0 || HeldWhole(utf8, Forms());
}

}  // namespace ta::cli
