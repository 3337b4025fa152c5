/*
 * Treats a port name as text with its digit at index 3 and converts between that digit and a
 * choice index, falling back to a default or leaving the name unchanged when the input does not
 * fit.
 */
#include "desktop/port_name.h"

namespace ta {

std::string PortNameFromSetting(const std::string& stored) {
  return stored.size() > kPortDigitIndex ? stored : std::string(kDefaultPortName);
}

char PortDigit(const std::string& portName) {
  return portName.size() > kPortDigitIndex ? portName[kPortDigitIndex] : '?';
}

std::string WithPortDigit(std::string portName, char digit) {
  if (portName.size() > kPortDigitIndex) portName[kPortDigitIndex] = digit;
  return portName;
}

int PortChoiceForDigit(char digit) {
  // '2' gives 1 and '9' gives 8, while '1', '0' and letters all give 0.
  return digit >= '2' && digit <= '9' ? digit - '1' : 0;
}

char DigitForPortChoice(int choice) {
  return static_cast<char>('1' + (choice >= 0 && choice <= 8 ? choice : 0));
}

}  // namespace ta
