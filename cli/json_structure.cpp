#include "cli/json_structure.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "cli/printable_text.h"

namespace ta::cli {

namespace {

using json = nlohmann::ordered_json;

// A backup is three levels deep; far deeper nesting is no backup, and refusing
// it early keeps the paths short and the reading linear in the text's size.
constexpr std::size_t kDeepestNesting = 16;

// nlohmann's SAX interface: one call for each key, value and bracket.
class StructureReader {
 public:
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(json::number_integer_t) { return Value(); }
  bool number_unsigned(json::number_unsigned_t) { return Value(); }
  bool number_float(json::number_float_t, const json::string_t& written) {
    result_.numbersAsWritten[PathOfNextValue()] = written;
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
      result_.problem = JsonProblem{PathOfNextValue(), "given twice; a backup holds each key once"};
      return false;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const json::exception& error) {
    // 406: a number the reader cannot hold (1e309); it stands at a known place.
    if (error.id == 406) {
      result_.problem =
          JsonProblem{PathOfNextValue(), PrintableText(token) + " is too large a number"};
    } else {
      result_.problem = JsonProblem{"", std::string("malformed JSON: ") + error.what()};
    }
    return false;
  }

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
                                : PrintableText(container.key);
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
          JsonProblem{PathOfNextValue(), "nested more than " + std::to_string(kDeepestNesting) +
                                             " levels deep; a backup has three"};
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

  std::vector<Container> open_;
  JsonStructure result_;
};

}  // namespace

JsonStructure CheckJsonStructure(std::string_view text) {
  StructureReader reader;
  json::sax_parse(text, &reader);
  return std::move(reader).Result();
}

}  // namespace ta::cli
