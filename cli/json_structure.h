// What a JSON reader lets through and a backup must not hold: a key twice in
// one object (the reader would keep the last and drop the first unseen) and a
// number too large to read. Each is found with the path of its value
// ("/settings/bod", "/phonebook/3/number"), and fractions and overflowing
// integers keep their text as written, for messages.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ta::cli {

struct JsonProblem {
  std::string path;     // "" for the document as a whole
  std::string problem;  // "given twice", "1e309 is too large a number"
};

struct JsonStructure {
  std::optional<JsonProblem> problem;  // the first one found; nothing more is read after it
  // Numbers read as floating point, by path (as it is, PlainMessage), as the
  // document writes them ("2.5", "1e3", "-9223372036854775809").
  std::map<std::string, std::string> numbersAsWritten;
};

// Reads `text` once without building it. Malformed JSON is a problem of the
// document as a whole, told in plain words with its line and column.
JsonStructure CheckJsonStructure(std::string_view text);

// Where and how `text` stops being JSON, in plain words, for a reader that
// stopped at byte `position` (counted from 1); `followedByMore`: a whole
// document came, and something after it.
std::string SyntaxProblem(std::string_view text, std::size_t position, bool followedByMore);

}  // namespace ta::cli
