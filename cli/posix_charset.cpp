#include "cli/posix_charset.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>

namespace ta::cli {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// One pass of iconv over `in`: what it converted is appended to `out`; false
// when it stopped at a character it cannot convert, `in` then starting there.
bool ConvertAll(iconv_t converter, std::string_view& in, std::string& out) {
  char buffer[1024];
  for (;;) {
    char* from = const_cast<char*>(in.data());
    std::size_t fromLeft = in.size();
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t result = ::iconv(converter, in.empty() ? nullptr : &from,
                                       in.empty() ? nullptr : &fromLeft, &to, &toLeft);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    in.remove_prefix(in.size() - fromLeft);
    if (result != static_cast<std::size_t>(-1)) {
      if (!in.empty()) continue;
      // The shift state back to its start, for charsets that have one (ISO-2022-JP).
      to = buffer;
      toLeft = sizeof buffer;
      ::iconv(converter, nullptr, nullptr, &to, &toLeft);
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      return true;
    }
    if (errno != E2BIG) return false;
  }
}

}  // namespace

std::string CharsetToConvertTo(std::string_view codeset) {
  const std::string upper = Upper(codeset);
  if (upper.empty() || upper == "UTF-8" || upper == "UTF8" || upper == "ANSI_X3.4-1968" ||
      upper == "ASCII" || upper == "US-ASCII" || upper == "646") {
    return {};
  }
  return std::string(codeset);
}

std::string CodesetOfLocaleName(std::string_view locale) {
  const auto dot = locale.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view codeset = locale.substr(dot + 1);
  return std::string(codeset.substr(0, codeset.find('@')));
}

std::string TerminalCharsetFromEnvironment() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  // Asked of the C library without changing the process's own locale, which stays "C".
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "")) {
    codeset = ::nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
  } else {
    // Not installed here: the name says what the terminal expects all the same.
    codeset = CodesetOfLocaleName(name);
  }
  return CharsetToConvertTo(codeset);
}

CharsetConverter::CharsetConverter(const std::string& charset) : converts_(!charset.empty()) {
  if (!converts_) return;
  exact_ = ::iconv_open(charset.c_str(), "UTF-8");
  nearest_ = ::iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
}

CharsetConverter::~CharsetConverter() {
  if (exact_ != kNoConversion) ::iconv_close(exact_);
  if (nearest_ != kNoConversion) ::iconv_close(nearest_);
}

CharsetForms CharsetConverter::Forms() const {
  return {[this](std::string_view& in, std::string& out) {
            return exact_ == kNoConversion ? CopyAsciiStart(in, out) : ConvertAll(exact_, in, out);
          },
          [this](std::string_view character) {
            std::string nearest;
            if (nearest_ == kNoConversion || !ConvertAll(nearest_, character, nearest))
              return std::string();
            return nearest;
          }};
}

std::string CharsetConverter::Converted(std::string_view utf8) const {
  if (!converts_) return std::string(utf8);
  return ConvertedWithFallback(utf8, Forms());
}

bool CharsetConverter::Holds(std::string_view utf8) const {
  if (!converts_) return true;
  const bool held = HeldWhole(utf8, Forms());
  // Back to the start state: a text that stopped partway leaves the converter in its middle.
  if (exact_ != kNoConversion) ::iconv(exact_, nullptr, nullptr, nullptr, nullptr);
  return held;
}

}  // namespace ta::cli
