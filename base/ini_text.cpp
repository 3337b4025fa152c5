#include "base/ini_text.h"

#include <vector>

namespace ta {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

namespace {

// Lines with their line ends, so that a rewrite keeps them byte for byte.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsComment(std::string_view line) {
  return line.starts_with(';') || line.starts_with('#');
}

// The value of a "key=value" line: a quoted value as it stands between its
// quotes, an unquoted one up to a ';' or '#' that starts a comment.
std::string_view ValueOf(std::string_view line) {
  const std::string_view raw = Trimmed(line.substr(line.find('=') + 1));
  if (raw.starts_with('"')) {
    const auto closing = raw.find('"', 1);
    return raw.substr(1, closing == std::string_view::npos ? std::string_view::npos : closing - 1);
  }
  return Trimmed(raw.substr(0, raw.find_first_of(";#")));
}

// A value that ValueOf would cut or trim goes in quotes.
std::string QuotedWhereNeeded(std::string_view value) {
  const bool plain = value.find_first_of(";#\"") == std::string_view::npos &&
                     Trimmed(value).size() == value.size();
  std::string written(value);
  if (!plain) {
    written.insert(written.begin(), '"');
    written.push_back('"');
  }
  return written;
}

// "[name]" gives name; any other line nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trimmed(line.substr(1, line.size() - 2));
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyOf(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || IsComment(line)) return std::nullopt;
  return Trimmed(line.substr(0, equals));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> IniEntries(std::string_view text,
                                                            std::string_view section) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool inSection = false;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string_view raw : SplitLines(text)) {
    const std::string_view line = Trimmed(raw);
    if (const auto name = SectionName(line)) {
      inSection = *name == section;
      continue;
    }
    if (const auto key = KeyOf(line); inSection && key) {
      entries.emplace_back(std::string(*key), std::string(ValueOf(line)));
    }
  }
  return entries;
}

std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  std::optional<std::string> found;
  // The last line of a key wins, as QSettings reads it.
  for (auto& [name, value] : IniEntries(text, section)) {
    if (name == key) found = std::move(value);
  }
  return found;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  // A byte order mark is kept where it stands, ahead of the first line it would otherwise hide.
  if (text.starts_with(kByteOrderMark)) {
    return std::string(kByteOrderMark) +
           WithIniValue(text.substr(kByteOrderMark.size()), section, key, value);
  }
  const std::string entry = std::string(key) + "=" + QuotedWhereNeeded(value) + "\n";
  std::vector<std::string> lines;
  for (const std::string_view raw : SplitLines(text)) {
    lines.emplace_back(raw);
    if (!raw.ends_with('\n')) lines.back() += '\n';
  }
  bool inSection = false;
  // The line after which a new key joins the section: its last key line, else its heading.
  std::optional<std::size_t> insertAfter;
  // The key's last line, the one a reader takes.
  std::optional<std::size_t> existing;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = Trimmed(lines[i]);
    if (const auto name = SectionName(line)) {
      inSection = *name == section;
      if (inSection && !insertAfter) insertAfter = i;
    } else if (inSection && KeyOf(line) == key) {
      existing = i;
    } else if (inSection && KeyOf(line)) {
      insertAfter = i;
    }
  }
  if (existing) {
    lines[*existing] = entry;
  } else if (insertAfter) {
    lines[*insertAfter] += entry;
  }
  std::string result;
  for (const std::string& line : lines) result += line;
  if (existing || insertAfter) return result;
  if (!result.empty() && !result.ends_with("\n\n")) result += '\n';
  return result + "[" + std::string(section) + "]\n" + entry;
}

}  // namespace ta
