// The port a windows program keeps in the registry, under
// HKEY_CURRENT_USER\Software\ZEL\<program>\Setting, value Port: taconfig and
// taupdate keep their own there, and tactl falls back on taconfig's.
#pragma once

#include <string>

namespace ta {

// Empty when none is stored.
std::string ReadStoredPort(const std::string& program);
// False when the key or value could not be written.
bool WriteStoredPort(const std::string& program, const std::string& port);

}  // namespace ta
