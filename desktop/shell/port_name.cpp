#include "desktop/shell/port_name.h"

#include <utility>

namespace ta {

namespace {

constexpr std::size_t kPortDigitCharacter = 3;

bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offset of the end of the character that begins at `at`.
std::size_t CharacterEnd(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return end;
}

// Where the port digit lies in `portName`, as [first, end); first == end when there is none.
std::pair<std::size_t, std::size_t> PortDigitSpan(std::string_view portName) {
  std::size_t at = 0;
  for (std::size_t character = 0; character < kPortDigitCharacter && at < portName.size();
       ++character) {
    at = CharacterEnd(portName, at);
  }
  if (at >= portName.size()) return {portName.size(), portName.size()};
  return {at, CharacterEnd(portName, at)};
}

}  // namespace

std::string PortNameFromSetting(const std::string& stored) {
  return PortDigit(stored).empty() ? std::string(kDefaultPortName) : stored;
}

std::string PortDigit(const std::string& portName) {
  const auto [first, end] = PortDigitSpan(portName);
  return portName.substr(first, end - first);
}

std::string WithPortDigit(std::string portName, char digit) {
  const auto [first, end] = PortDigitSpan(portName);
  if (first < end) portName.replace(first, end - first, 1, digit);
  return portName;
}

int PortChoiceForDigit(std::string_view digit) {
  return digit.size() == 1 && digit[0] >= '2' && digit[0] <= '9' ? digit[0] - '1' : 0;
}

char DigitForPortChoice(int choice) {
  return static_cast<char>('1' + (choice >= 0 && choice <= 8 ? choice : 0));
}

}  // namespace ta
