#include "desktop/shell/port_globals.h"

namespace ta {

std::string g_portName;

}  // namespace ta
