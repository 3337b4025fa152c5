#include "serial/ports_conf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "serial/channel.h"

namespace ta {

namespace {

constexpr std::size_t kLargestConfigFile = 1 << 20;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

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

std::string SystemError(int code) {
  return std::strerror(code);
}

// Creates every missing folder on the way to `folder`, user-only.
bool MakeFolders(const std::string& folder, std::string& error) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + SystemError(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool inSection = false;
  std::optional<std::string> found;
  for (const std::string_view raw : SplitLines(text)) {
    const std::string_view line = Trimmed(raw);
    if (const auto name = SectionName(line)) {
      inSection = *name == section;
      continue;
    }
    // The last line of a key wins, as QSettings reads it.
    if (inSection && KeyOf(line) == key) found = std::string(ValueOf(line));
  }
  return found;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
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

DevicePath DeviceFromMapping(std::string_view value) {
  const std::string text(Trimmed(value));
  if (text.empty()) return {"", "no device given"};
  if (text.front() == '/') return {text, ""};
  if (text.find('/') == std::string::npos && text != "." && text != "..") {
    return {"/dev/" + text, ""};
  }
  return {"", "\"" + text +
                  "\" is a relative path; write the device's full path, such as /dev/ttyUSB0, "
                  "or its bare name under /dev, such as ttyUSB0"};
}

FileRead ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  // Non-blocking, so that a FIFO put in the file's place cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::kMissing;
    error = path + ": " + SystemError(errno);
    return FileRead::kFailed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return FileRead::kNotRegular;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<std::size_t>(n) > kLargestConfigFile) {
      error = path + (n < 0 ? ": " + SystemError(errno) : std::string(" is too large"));
      ::close(fd);
      return FileRead::kFailed;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return FileRead::kRead;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error,
                         unsigned mode) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!MakeFolders(folder, error)) return false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    error = path + " is not a regular file; it was left as it is";
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = folder + ": " + SystemError(errno);
    return false;
  }
  bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  std::string_view rest = text;
  while (written && !rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) rest.remove_prefix(static_cast<std::size_t>(n));
  }
  written = written && ::fsync(fd) == 0;
  const int writeErrno = errno;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": " + SystemError(written ? errno : writeErrno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::string UserFolder(const char* xdgVariable, const char* underHome) {
  const char* xdg = std::getenv(xdgVariable);
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/ZEL";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + underHome + "/ZEL";
}

std::string UserConfigFolder() {
  return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string PortsConfPath() {
  return UserConfigFolder() + "/ports.conf";
}

PortLookup LookUpPort(const std::string& name, const std::string& portsConfPath) {
  PortLookup lookup;
  if (name.starts_with("COM")) {
    std::string text;
    std::string error;
    const FileRead read = ReadRegularFile(portsConfPath, text, error);
    if (read == FileRead::kNotRegular || read == FileRead::kFailed) {
      lookup.warning = error + "; it is ignored";
    }
    if (const auto mapped = IniValue(text, "Ports", name); mapped && !mapped->empty()) {
      DevicePath device = DeviceFromMapping(*mapped);
      lookup.device = std::move(device.path);
      if (!device.error.empty()) {
        lookup.error = portsConfPath + ": " + name + ": " + device.error;
        lookup.refusedMapping = true;
      }
      return lookup;
    }
    lookup.device = DefaultPortPath(name);
    if (lookup.device.empty()) lookup.error = name + " is not a port name (COM1 to COM9)";
    return lookup;
  }
  DevicePath device = DeviceFromMapping(name);
  lookup.device = std::move(device.path);
  lookup.error = std::move(device.error);
  return lookup;
}

}  // namespace ta
