// The port the program works on: "COM1" … "COM9", its fourth character the
// port digit. Read from the stored setting at start-up, changed only in that
// one character by the port choice, written back at the end.
#pragma once

#include <string>

namespace ta {

extern std::string g_portName;

}  // namespace ta
