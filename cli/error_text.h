// What an error number of the system means, in the user's language: the C
// library's own texts are English only where no locale is generated, so the
// errors tactl can meet are worded in its own catalogue.
#pragma once

#include <string>
#include <string_view>

namespace ta::cli {

// "No such file or directory" for ENOENT, translated; the C library's text for
// a number tactl does not word itself.
std::string ErrorText(int errorNumber);

// `message` with every C library error text in it that tactl words itself
// ("…: Permission denied") given in the user's language: for messages that
// come from below tactl with the text already in them.
std::string WithErrorTextsTranslated(std::string_view message);

}  // namespace ta::cli
