// What tactl reads from its command line before the parser does: whether the
// output is JSON, which decides the form and language of every error, even one
// the parser meets first; and the option values the parser would misread.
#pragma once

#include <string>
#include <vector>

namespace ta::cli {

// True when --json stands anywhere on the line (`arguments` without the
// program's name), before a "--" that ends the options.
bool AsksForJson(const std::vector<std::string>& arguments);

// Why the line cannot be read as typed, or "": an option written "--port="
// with nothing after the "=", whose value the parser would take from the next
// word ("--port= info" would make "info" the port).
std::string EmptyOptionValueProblem(const std::vector<std::string>& arguments);

}  // namespace ta::cli
