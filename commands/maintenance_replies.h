// Cutting the firmware version out of an "ATI3" reply.
#pragma once

#include <string>

namespace ta {

// The first line after the echo: the text between the first "\r\n" and the
// next CR; "" when either is missing.
std::string FirmwareVersionFromReply(const std::string& reply);

}  // namespace ta
