// The platform's own serial device: termios on Linux, the communications
// calls on Windows (posix_serial_device.cpp or win32_serial_device.cpp, chosen
// by the build). The same files define DefaultPortPath (channel.h).
#pragma once

#include <memory>

#include "serial/serial_device.h"

namespace ta {

std::shared_ptr<SerialDevice> MakeSystemSerialDevice();

}  // namespace ta
