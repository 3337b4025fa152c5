// Reads a gettext .po or .pot file for tests: each message with its
// translation and flags, the obsolete ones (#~) counted apart.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace ta::test {

// Turns the lines of a translation catalogue into a list of messages that tests can check.
// ReadPoFile walks the lines once, filling one message at a time, and passes the quoted parts to
// PoUnquoted; a blank line or the end of the file closes the message. A file that cannot be opened
// gives an empty result.
struct PoMessage {
  std::string id;
  std::string translation;
  bool fuzzy = false;
};

struct PoFile {
  std::vector<PoMessage> messages;  // the header (empty id) left out
  int obsolete = 0;
};

// Takes what lies between the first and the last quote, so escaped quotes inside survive: "a\"b"
// becomes a"b.
inline std::string PoUnquoted(const std::string& line) {
  const auto first = line.find('"');
  const auto last = line.rfind('"');
  std::string text;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (line[i] == '\\' && i + 1 < last) {
      const char next = line[++i];
      text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      text += line[i];
    }
  }
  return text;
}

inline PoFile ReadPoFile(const std::string& path) {
  PoFile file;
  std::ifstream in(path);
  PoMessage message;
  std::string* continued = nullptr;
  // Dropping an empty id here is what leaves the header out.
  const auto finish = [&] {
    if (!message.id.empty()) file.messages.push_back(message);
    message = PoMessage();
    continued = nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      finish();
    } else if (line.starts_with("#~")) {
      if (line.starts_with("#~ msgid")) ++file.obsolete;
    } else if (line.starts_with("#,")) {
      // Flags stand before their msgid, so they are kept on the message still being filled.
      message.fuzzy = message.fuzzy || line.find("fuzzy") != std::string::npos;
    } else if (line.starts_with("msgid ")) {
      message.id = PoUnquoted(line);
      continued = &message.id;
    } else if (line.starts_with("msgstr ")) {
      message.translation = PoUnquoted(line);
      continued = &message.translation;
    } else if (line.starts_with("\"") && continued) {
      *continued += PoUnquoted(line);
    }
  }
  // The last message may have no blank line after it.
  finish();
  return file;
}

}  // namespace ta::test
