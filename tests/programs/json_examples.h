// The examples of docs/json.md: the command line in each heading and the JSON
// under it, and the keys a document holds, for comparing with what tactl prints.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ta::test {

struct JsonExample {
  std::vector<std::string> args;  // after "tactl"
  nlohmann::json document;
};

// Every "### `tactl …`" heading followed by a ```json block.
inline std::vector<JsonExample> ReadJsonExamples(const std::string& path) {
  std::ifstream in(path);
  std::vector<JsonExample> examples;
  std::string line;
  std::vector<std::string> args;
  while (std::getline(in, line)) {
    if (line.rfind("### `tactl ", 0) == 0) {
      const std::string command = line.substr(11, line.find('`', 11) - 11);
      std::istringstream words(command);
      args.clear();
      for (std::string word; words >> word;) args.push_back(word);
    } else if (line == "```json" && !args.empty()) {
      std::string text;
      while (std::getline(in, line) && line != "```") text += line + "\n";
      examples.push_back({args, nlohmann::json::parse(text, nullptr, false)});
      args.clear();
    }
  }
  return examples;
}

// "/ports[]/device", "/cause/text/en": every key of the document, a list's
// elements taken together.
inline void AddKeyPaths(const nlohmann::json& value, const std::string& path,
                        std::set<std::string>& paths) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      paths.insert(path + "/" + key);
      AddKeyPaths(member, path + "/" + key, paths);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) AddKeyPaths(element, path + "[]", paths);
  }
}

inline std::set<std::string> KeyPaths(const nlohmann::json& value) {
  std::set<std::string> paths;
  AddKeyPaths(value, "", paths);
  return paths;
}

}  // namespace ta::test
