// The texts of the errors and warnings that the base library and the link hand
// to the programs (small files, the trace, port names). They are written in English
// and given in the program's language when the program installs a translation.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ta {

// Gives the translation of an English text, or the text itself.
using MessageTranslator = std::function<std::string_view(std::string_view english)>;
// From now on Said() translates through `translator`; an empty one gives English.
void SetMessageTranslator(MessageTranslator translator);

// `pattern` with %1 to %9 replaced by the arguments, in one pass: an argument
// that holds "%2" stays as it is, and so does a % before anything else.
std::string SubstituteArguments(std::string_view pattern,
                                std::initializer_list<std::string_view> arguments);

// `english` translated, with its %1… replaced by `arguments`.
std::string Said(const char* english, std::initializer_list<std::string_view> arguments = {});

// Marks a text in a table for translation; Said() translates it where it is used.
constexpr const char* MessageText(const char* english) {
  return english;
}

// What an error number of the system means, translated: the C library's own
// texts are English only where no locale is generated, so the errors the
// programs can meet are worded here ("No such file or directory" for ENOENT);
// the C library's text for any other number.
std::string SystemErrorText(int errorNumber);

}  // namespace ta
