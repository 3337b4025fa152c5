// tactl ports' result: a row for each serial device, its COMn name, its state
// and its description in columns that line up however long the names are
// (COM12, COM100, a Japanese state).
#pragma once

#include <vector>

#include "cli/port_list.h"
#include "cli/result.h"

namespace ta::cli {

Field PortTable(const std::vector<SerialPortInfo>& ports);

}  // namespace ta::cli
