// tactl's --help: usage, subcommands, arguments and options by name
// (COMn|DEVICE, FILE, N, never the parser's type names), in rows that fit the
// terminal, in the user's language.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace ta::cli {

// `text` broken into lines of at most `width` columns, at spaces where there
// are any and between Japanese characters; each line but the first starts
// with `indent` spaces. No line ends in a line break.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent = 0);

// The help of `app` (tactl or one of its subcommands), lines of at most 79 columns.
std::string HelpText(const CLI::App& app);

// Makes HelpText the help of `app` and of the subcommands added to it afterwards.
void UseHelpText(CLI::App& app);

}  // namespace ta::cli
