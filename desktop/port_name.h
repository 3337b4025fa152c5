// The user-visible port name "COM1" … "COM9" and its digit (the fourth character).
#pragma once

#include <string>

namespace ta {

inline constexpr char kDefaultPortName[] = "COM1";
inline constexpr std::size_t kPortDigitIndex = 3;

// The stored value as the program uses it: a value too short to hold a port
// digit is taken as "COM1"; anything else is kept as it is.
std::string PortNameFromSetting(const std::string& stored);

// The character at the digit's place ('?' never happens after PortNameFromSetting).
char PortDigit(const std::string& portName);

// `portName` with only its digit replaced.
std::string WithPortDigit(std::string portName, char digit);

// Index 0 … 8 of the COM1 … COM9 choice that shows this digit; '1' or any
// other character shows COM1.
int PortChoiceForDigit(char digit);
// The digit '1' … '9' of choice 0 … 8.
char DigitForPortChoice(int choice);

}  // namespace ta
