/*
 * Keeps a small INI text with one speed for each device, so that a later run can ask for the last
 * one. Loading reads the file and looks up the device under its SpeedKey. Saving rebuilds the
 * whole text through WithRememberedSpeed, inside UpdateUserFile. Both directions pass stored
 * values through SpeedOf, so a damaged line counts as no memory at all.
 */
#include "cli/speed_memory.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "serial/handshake.h"
#include "serial/ports_conf.h"

namespace ta::cli {

namespace {

constexpr char kSection[] = "Speeds";

std::optional<std::int32_t> SpeedOf(std::string_view value) {
  std::int32_t speed = 0;
  const char* last = value.data() + value.size();
  const auto [end, ec] = std::from_chars(value.data(), last, speed);
  // The number must fill the whole value: "57600x" stops before the end and is refused.
  if (ec != std::errc() || end != last) return std::nullopt;
  if (std::find(std::begin(kLineSpeeds), std::end(kLineSpeeds), speed) == std::end(kLineSpeeds)) {
    return std::nullopt;
  }
  return speed;
}

// '%' is not among the kept characters, so it is escaped as well and two different paths cannot
// share a key.
bool KeepsAsItIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+:@,~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string SpeedKey(std::string_view device) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string key;
  for (const char c : device) {
    // Unsigned, because a negative char would index kHex out of its range below.
    const auto byte = static_cast<unsigned char>(c);
    if (KeepsAsItIs(byte)) {
      key += c;
    } else {
      key += '%';
      // '=' is 0x3D: the high half gives '3' and the low half 'D', so "%3D".
      key += kHex[byte >> 4];
      key += kHex[byte & 0x0F];
    }
  }
  return key;
}

std::optional<std::int32_t> RememberedSpeed(std::string_view text, const std::string& device) {
  const auto value = IniValue(text, kSection, SpeedKey(device));
  return value ? SpeedOf(*value) : std::nullopt;
}

std::string WithRememberedSpeed(std::string_view text, const std::string& device,
                                std::int32_t speed) {
  // Rewritten whole from what it still holds of use, so that no line can come twice.
  const std::string key = SpeedKey(device);
  std::vector<std::pair<std::string, std::int32_t>> kept;
  for (const auto& entry : IniEntries(text, kSection)) {
    const std::string& name = entry.first;
    const auto remembered = SpeedOf(entry.second);
    // The device's own old line is left out here, as its new one is added at the end.
    if (!remembered || name == key) continue;
    // Of two lines with one name the later wins and takes the later place.
    std::erase_if(kept, [&name](const auto& earlier) { return earlier.first == name; });
    kept.emplace_back(name, *remembered);
  }
  kept.emplace_back(key, speed);
  // The oldest lines stand in front, so the surplus is cut there: 65 entries drop one.
  const std::size_t dropped =
      kept.size() > kRememberedDevices ? kept.size() - kRememberedDevices : 0;
  std::string result = "[" + std::string(kSection) + "]\n";
  for (auto entry = kept.begin() + static_cast<std::ptrdiff_t>(dropped); entry != kept.end();
       ++entry) {
    result += entry->first + "=" + std::to_string(entry->second) + "\n";
  }
  return result;
}

std::string SpeedMemoryPath() {
  return UserCacheFolder() + "/tactl-speeds.conf";
}

std::optional<std::int32_t> LoadRememberedSpeed(const std::string& device) {
  std::string text;
  std::string error;
  // A file that cannot be read counts as nothing remembered; `error` is not passed on.
  if (ReadRegularFile(SpeedMemoryPath(), text, error) != FileRead::kRead) return std::nullopt;
  return RememberedSpeed(text, device);
}

void SaveRememberedSpeed(const std::string& device, std::int32_t speed,
                         const std::function<void()>& waiting) {
  // The same speed again causes no write, and the device's line keeps its place.
  if (LoadRememberedSpeed(device) == speed) return;
  std::string error;
  UpdateUserFile(
      SpeedMemoryPath(),
      [&](std::string_view text) { return WithRememberedSpeed(text, device, speed); }, error,
      WhenTooLarge::kStartAfresh, waiting);
}

}  // namespace ta::cli
