#include "cli/speed_memory.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "serial/handshake.h"
#include "serial/ports_conf.h"

namespace ta::cli {

namespace {
constexpr char kSection[] = "Speeds";
}  // namespace

std::optional<std::int32_t> RememberedSpeed(std::string_view text, const std::string& device) {
  const auto value = IniValue(text, kSection, device);
  if (!value) return std::nullopt;
  std::int32_t speed = 0;
  const char* last = value->data() + value->size();
  const auto [end, ec] = std::from_chars(value->data(), last, speed);
  if (ec != std::errc() || end != last) return std::nullopt;
  if (std::find(std::begin(kLineSpeeds), std::end(kLineSpeeds), speed) == std::end(kLineSpeeds)) {
    return std::nullopt;
  }
  return speed;
}

std::string WithRememberedSpeed(std::string_view text, const std::string& device,
                                std::int32_t speed) {
  return WithIniValue(text, kSection, device, std::to_string(speed));
}

std::string SpeedMemoryPath() {
  return UserFolder("XDG_CACHE_HOME", ".cache") + "/tactl-speeds.conf";
}

std::optional<std::int32_t> LoadRememberedSpeed(const std::string& device) {
  std::string text;
  std::string error;
  if (ReadRegularFile(SpeedMemoryPath(), text, error) != FileRead::kRead) return std::nullopt;
  return RememberedSpeed(text, device);
}

void SaveRememberedSpeed(const std::string& device, std::int32_t speed) {
  std::string text;
  std::string error;
  const std::string path = SpeedMemoryPath();
  const FileRead read = ReadRegularFile(path, text, error);
  if (read != FileRead::kRead && read != FileRead::kMissing) return;
  if (RememberedSpeed(text, device) == speed) return;
  WriteFileAtomically(path, WithRememberedSpeed(text, device, speed), error);
}

}  // namespace ta::cli
