// The port the program works on: "COM1" … "COM9", or another name the
// settings store held. Read from the stored setting at start-up, replaced by
// the port the user chose in the port choice, written back at the end.
#pragma once

#include <string>

namespace ta {

extern std::string g_portName;

}  // namespace ta
