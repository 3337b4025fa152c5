/*
 * Converts between stored names, the number part of a name and the index of a choice. Lengths are
 * counted in UTF-8 characters, not bytes, so that a name is never cut inside a character.
 */
#include "desktop/shell/port_name.h"

#include "serial/port_path.h"

namespace ta {

namespace {

constexpr std::size_t kPortNumberCharacter = 3;
constexpr int kChoices = 9;

bool IsContinuationByte(char byte) {
  // Continuation bytes have the form 10xxxxxx; a full-width "Ｘ" is one lead byte followed by two
  // of them.
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offset of the character `characters` characters into `text`; its size when there is none.
std::size_t CharacterOffset(const std::string& text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t character = 0; character < characters && at < text.size(); ++character) {
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) ++at;
  }
  return at;
}

}  // namespace

std::string PortNameFromSetting(const std::string& stored) {
  // "COM" has nothing after its third character and becomes "COM1"; "COMX" stays.
  return PortNumberText(stored).empty() ? std::string(kDefaultPortName) : stored;
}

std::string PortNumberText(const std::string& portName) {
  // The offset never exceeds the text's size, so substr() cannot throw on a short name.
  return portName.substr(CharacterOffset(portName, kPortNumberCharacter));
}

int PortChoiceOfName(const std::string& portName) {
  const auto name = ComName(portName);
  const auto number = name ? ComPortNumber(*name) : std::nullopt;
  // "COM9" gives 8; "COM12" is above kChoices and gives 0.
  return number && *number <= kChoices ? *number - 1 : 0;
}

std::string PortNameOfChoice(int choice) {
  return "COM" + std::to_string(choice >= 0 && choice < kChoices ? choice + 1 : 1);
}

}  // namespace ta
