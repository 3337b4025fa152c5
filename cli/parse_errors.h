// What was wrong with a command line, in plain words and the user's language,
// in place of the parser's own texts: "'frob' is not a tactl subcommand; see
// tactl --help".
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/failure.h"

namespace ta::cli {

// The failure, exit 1, for a parse error of `root`'s command line.
Failure ParseFailure(const CLI::ParseError& error, const CLI::App& root);

// The name in `known` nearest to `typed` when it is a likely typo (two
// letters off at most), else "".
std::string NearestName(std::string_view typed, const std::vector<std::string>& known);

}  // namespace ta::cli
