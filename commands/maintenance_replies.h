// Cutting the firmware version out of an "ATI3" reply.
//
//   ATI3\r\r\n1.10\r\n\r\nOK\r\n   gives "1.10"
#pragma once

#include <string>

namespace ta {

// The first line after the echo: the text between the first "\r\n" and the
// next CR; "" when either is missing.
std::string FirmwareVersionFromReply(const std::string& reply);

}  // namespace ta
