#include "serial/port_path.h"

#include <cctype>
#include <charconv>

namespace ta {

std::optional<int> ComPortNumber(const std::string& name) {
  if (name.size() <= 3 || !name.starts_with("COM") || name[3] == '0') return std::nullopt;
  int number = 0;
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(name.data() + 3, last, number);
  // The digits must reach the end of the name, so "COM3x" fails; a number too large for int fails
  // through ec, and "COM-1" through the lower bound.
  if (ec != std::errc() || end != last || number < 1) return std::nullopt;
  return number;
}

std::optional<std::string> ComName(const std::string& name) {
  if (name.size() <= 3) return std::nullopt;
  std::string upper = name;
  for (std::size_t i = 0; i < 3; ++i) {
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  }
  if (!upper.starts_with("COM")) return std::nullopt;
  for (std::size_t i = 3; i < upper.size(); ++i) {
    if (upper[i] < '0' || upper[i] > '9') return std::nullopt;
  }
  return upper;
}

std::string PosixPortPath(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  const auto number = ComPortNumber(ComName(name).value_or(name));
  if (number && *number <= 9) return "/dev/ttyS" + std::to_string(*number - 1);
  return {};
}

std::string WindowsPortPath(const std::string& name) {
  constexpr std::string_view kDeviceNamespace = "\\\\.\\";
  if (name.size() > kDeviceNamespace.size() && name.starts_with(kDeviceNamespace)) return name;
  // Windows reads device names in any case; "com3" is COM3 there.
  const std::optional<std::string> com = ComName(name);
  if (com && ComPortNumber(*com)) return std::string(kDeviceNamespace) + *com;
  return {};
}

}  // namespace ta
