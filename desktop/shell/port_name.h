// The user-visible port name: "COM1" … "COM9" as the port choice offers them,
// or whatever else the settings store holds ("COM12", "COMX"). Names are
// UTF-8, as the settings store gives them: a character is a whole UTF-8
// sequence, so a full-width "Ｘ" counts as one.
#pragma once

#include <string>

namespace ta {

inline constexpr char kDefaultPortName[] = "COM1";

// The stored value as the program uses it: a value too short to hold a port
// number is taken as "COM1"; anything else is kept as it is.
std::string PortNameFromSetting(const std::string& stored);

// What the port warning names after "COM": the name from its fourth character
// on ("3" of "COM3", "12" of "COM12", "X" of "COMX").
std::string PortNumberText(const std::string& portName);

// Index 0 … 8 of the COM1 … COM9 choice that names this port ("com3" too, as
// Windows reads it); any other name (COM12, COMX) shows COM1, the port OK then uses.
int PortChoiceOfName(const std::string& portName);
// "COM1" … "COM9" for choice 0 … 8.
std::string PortNameOfChoice(int choice);

}  // namespace ta
