// The program's one stored setting in a browser, the port name, in the page's
// local storage under "ZEL/<program>/Setting/Port", as the desktop keeps it
// under ZEL, the program and its Setting section. (Which serial port of the
// browser stands behind it is the page's own: web_serial.js.)
#pragma once

#include <string>

#include "desktop/web/page.h"

namespace ta {

// The stored port name, "" when there is none (the shell knows the default).
std::string ReadStoredPort(Page& page, const std::string& programName);
void WriteStoredPort(Page& page, const std::string& programName, const std::string& portName);

}  // namespace ta
