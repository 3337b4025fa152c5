// Builds replies the way the adapter prints them: the echo, a heading framed by
// CR LF pairs, items padded to 25 columns, and the closing OK.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ta::test {

// One item line: CR LF, the name padded with spaces to 25 characters, "= ", the value.
inline std::string Item(const std::string& name, const std::string& value) {
  std::string padded = name;
  if (padded.size() < 25) padded.resize(25, ' ');
  return "\r\n" + padded + "= " + value;
}

inline std::string Reply(const std::string& echo, const std::string& heading,
                         const std::vector<std::pair<std::string, std::string>>& items) {
  std::string reply = echo + "\r\n" + heading + "\r\n";
  for (const auto& [name, value] : items) reply += Item(name, value);
  return reply + "\r\n\r\nOK\r\n";
}

}  // namespace ta::test
