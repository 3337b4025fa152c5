// The user-visible port name "COM1" … "COM9" and its digit, the fourth
// character. Names are UTF-8, as the settings store gives them: a character
// is a whole UTF-8 sequence, so a full-width "Ｘ" counts as one.
#pragma once

#include <string>
#include <string_view>

namespace ta {

inline constexpr char kDefaultPortName[] = "COM1";

// The stored value as the program uses it: a value too short to hold a port
// digit is taken as "COM1"; anything else is kept as it is.
std::string PortNameFromSetting(const std::string& stored);

// The fourth character, as written ("" never happens after PortNameFromSetting).
std::string PortDigit(const std::string& portName);

// `portName` with only its fourth character replaced by `digit`.
std::string WithPortDigit(std::string portName, char digit);

// Index 0 … 8 of the COM1 … COM9 choice that shows this digit; "1" or any
// other character shows COM1.
int PortChoiceForDigit(std::string_view digit);
// The digit '1' … '9' of choice 0 … 8.
char DigitForPortChoice(int choice);

}  // namespace ta
