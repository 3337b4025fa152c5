/*
 * Finds the device text for a port name and turns it into a path in a second, separate step. The
 * scan moves a view along the text and copies only a matching value, so the text must stay alive
 * during the call. It reports no syntax errors: lines it cannot use are passed over.
 */
#include "desktop/ports_file.h"

namespace ta {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view EntryValue(std::string_view raw) {
  raw = Trimmed(raw);
  if (raw.starts_with('"')) {
    const std::size_t closing = raw.find('"', 1);
    // Text after the closing quote is dropped; without a closing quote, the rest of the line is
    // the value.
    return raw.substr(1, closing == std::string_view::npos ? std::string_view::npos : closing - 1);
  }
  // For "ttyUSB0 ; left" the cut leaves "ttyUSB0 ", hence the second trim.
  return Trimmed(raw.substr(0, raw.find_first_of(";#")));
}

}  // namespace

std::string PortsFileEntry(std::string_view text, std::string_view name) {
  // A byte order mark left in place would stick to the first line and hide a "[Ports]" header
  // there.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string found;
  bool inPorts = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // A last line without a newline empties the view, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // Any other section header switches matching off again; the comparison is case-sensitive.
      inPorts = Trimmed(line.substr(1, line.size() - 2)) == "Ports";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inPorts || equals == std::string_view::npos) continue;
    // A later match overwrites an earlier one even when its value is empty, so a final "COM1="
    // clears the device.
    if (Trimmed(line.substr(0, equals)) == name) found = EntryValue(line.substr(equals + 1));
  }
  return found;
}

PortDevice DeviceOfEntry(const std::string& entry) {
  if (entry.empty()) return {};
  if (entry.starts_with('/')) return {entry, {}};
  // "." and ".." hold no slash, but would name folders instead of a device, so they go to the
  // refusal.
  if (entry.find('/') == std::string::npos && entry != "." && entry != "..") {
    return {"/dev/" + entry, {}};
  }
  return {{},
          "\"" + entry + "\" is a relative path; write the device's full path, such as " +
              "/dev/ttyUSB0, or its bare name under /dev, such as ttyUSB0"};
}

}  // namespace ta
