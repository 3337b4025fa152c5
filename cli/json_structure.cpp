#include "cli/json_structure.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "cli/printable_text.h"
#include "cli/translation.h"

namespace ta::cli {

namespace {

using json = nlohmann::ordered_json;

// A backup is three levels deep; far deeper nesting is no backup, and refusing
// it early keeps the paths short and the reading linear in the text's size.
constexpr std::size_t kDeepestNesting = 16;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The first escape of a UTF-16 surrogate in the string token `token` that is
// not one half of a pair: where it stands in the token, and "\ud800".
std::optional<std::pair<std::size_t, std::string>> LoneSurrogate(std::string_view token) {
  const auto unit = [&](std::size_t at) -> long {
    if (at + 6 > token.size() || token[at] != '\\' || token[at + 1] != 'u') return -1;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
      if (!IsHexDigit(token[i])) return -1;
    }
    return std::stol(std::string(token.substr(at + 2, 4)), nullptr, 16);
  };
  for (std::size_t at = 0; at < token.size(); ++at) {
    if (token[at] != '\\') continue;
    const long first = unit(at);
    if (first < 0) {
      ++at;  // an escape of another kind, such as an escaped backslash
      continue;
    }
    const long second = unit(at + 6);
    if (first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF) {
      at += 11;
      continue;
    }
    if (first >= 0xD800 && first <= 0xDFFF) {
      return std::pair{at, std::string(token.substr(at, 6))};
    }
    at += 5;
  }
  return std::nullopt;
}

struct Place {
  std::size_t line = 1;
  std::size_t column = 1;
};

// The line and column of the byte at `at` (from 0).
Place PlaceOf(std::string_view text, std::size_t at) {
  const std::string_view before = text.substr(0, std::min(at, text.size()));
  const auto lineBreaks = std::count(before.begin(), before.end(), '\n');
  const auto lastBreak = before.rfind('\n');
  const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  return {static_cast<std::size_t>(lineBreaks) + 1, before.size() - lineStart + 1};
}

// A lone surrogate is not a character: no text can hold it. The reader, which
// stopped at byte `position` (from 1) at the end of `token`, names it only vaguely.
std::string LoneSurrogateProblem(std::string_view text, std::size_t position,
                                 std::string_view token, std::size_t at,
                                 const std::string& surrogate) {
  const std::size_t start = position >= token.size() ? position - token.size() : 0;
  const Place place = PlaceOf(text, start + at);
  return Tr(
      "not JSON at line %1, column %2: %3 is a lone surrogate, one half of a UTF-16 pair, "
      "which no text can hold",
      place.line, place.column, Outside(surrogate));
}

// nlohmann's SAX interface: one call for each key, value and bracket.
class StructureReader {
 public:
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(json::number_integer_t) { return Value(); }
  bool number_unsigned(json::number_unsigned_t) { return Value(); }
  bool number_float(json::number_float_t, const json::string_t& written) {
    result_.numbersAsWritten[PlainMessage(PathOfNextValue())] = written;
    return Value();
  }
  bool string(json::string_t&) { return Value(); }
  bool binary(json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Enter(false); }
  bool start_array(std::size_t) { return Enter(true); }
  bool end_object() { return Leave(); }
  bool end_array() { return Leave(); }
  bool key(json::string_t& name) {
    Container& object = open_.back();
    object.key = name;
    if (!object.keys.insert(name).second) {
      result_.problem =
          JsonProblem{PathOfNextValue(), _("given twice; a backup holds each key once")};
      return false;
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token, const json::exception& error) {
    // 406: a number the reader cannot hold (1e309); it stands at a known place.
    if (error.id == 406) {
      result_.problem =
          JsonProblem{PathOfNextValue(), Tr("%1 is too large a number", OutsideExcerpt(token))};
    } else if (const auto surrogate = LoneSurrogate(token)) {
      result_.problem = JsonProblem{
          "", LoneSurrogateProblem(text_, position, token, surrogate->first, surrogate->second)};
    } else {
      const bool followed =
          std::string_view(error.what()).find("; expected end of input") != std::string_view::npos;
      result_.problem = JsonProblem{"", SyntaxProblem(text_, position, followed)};
    }
    return false;
  }

  explicit StructureReader(std::string_view text) : text_(text) {}

  JsonStructure Result() && { return std::move(result_); }

 private:
  struct Container {
    bool isArray = false;
    long index = -1;             // an array's last element so far
    std::string key;             // an object's last key so far
    std::set<std::string> keys;  // an object's keys so far
  };

  // The path of the value about to be read: its container's path and its key or index.
  std::string PathOfNextValue() const {
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Container& container = open_[i];
      const bool last = i + 1 == open_.size();
      path += "/";
      path += container.isArray ? std::to_string(container.index + (last ? 1 : 0))
                                : OutsideExcerpt(container.key);
    }
    return path;
  }
  bool Value() {
    if (!open_.empty() && open_.back().isArray) ++open_.back().index;
    return true;
  }
  bool Enter(bool isArray) {
    if (open_.size() == kDeepestNesting) {
      result_.problem =
          JsonProblem{PathOfNextValue(),
                      Tr("nested more than %1 levels deep; a backup has three", kDeepestNesting)};
      return false;
    }
    Value();
    open_.push_back(Container{isArray, -1, {}, {}});
    return true;
  }
  bool Leave() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  std::vector<Container> open_;
  JsonStructure result_;
};

}  // namespace

std::string SyntaxProblem(std::string_view text, std::size_t position, bool followedByMore) {
  // The reader counts the byte it stopped at; at the end, the place is the last byte's.
  const bool atEnd = position >= text.size() && !followedByMore;
  const std::size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
  std::string_view before = text.substr(0, atEnd ? text.size() : at);
  if (atEnd) {
    // Where the text ends is where its last character stands, not its closing line breaks.
    while (!before.empty() &&
           std::string_view(" \t\r\n").find(before.back()) != std::string_view::npos) {
      before.remove_suffix(1);
    }
    if (before.empty()) return _("not JSON: the text is empty");
  }
  // At the end, the place is that of the last character, not of the one after it.
  const Place place = PlaceOf(before, before.size());
  const std::size_t line = place.line;
  const std::size_t column = place.column - (atEnd ? 1 : 0);
  if (atEnd) {
    return Tr("not JSON: the text ends at line %1, column %2, before the document does", line,
              column);
  }
  if (followedByMore) {
    return Tr("not JSON: something follows the document at line %1, column %2", line, column);
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return Tr("not JSON at line %1, column %2, at \"%3\"", line, column,
            Outside(text.substr(at, length)));
}

JsonStructure CheckJsonStructure(std::string_view text) {
  StructureReader reader(text);
  json::sax_parse(text, &reader);
  return std::move(reader).Result();
}

}  // namespace ta::cli
