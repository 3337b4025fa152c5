#include "serial/handshake.h"

#include "serial/channel.h"
#include "serial/text.h"

namespace ta {

char g_subaddressSeparator = '/';

namespace {
constexpr char kIdentifyCommand[] = "ATE1Q0V1I4\r";
constexpr char kSeparatorCommand[] = "AT/S\r";
constexpr char kSeparatorItem[] = "\r\n(1)CSD SUBADDRESS";
constexpr std::uint32_t kIdentifyLimitSeconds = 1;
}  // namespace

std::optional<char> SeparatorFromListing(const std::string& reply) {
  const int item = Find(reply, kSeparatorItem);
  if (item < 0) return std::nullopt;
  const int equals = Find(reply, '=', item + 2);
  // The adapter prints "= '" and then the separator: it stands three places after the "=".
  if (equals < 0 || equals + 3 >= static_cast<int>(reply.size())) return std::nullopt;
  const char separator = reply[static_cast<std::size_t>(equals + 3)];
  // A line end or a control byte there means the line was cut short; a byte
  // beyond ASCII is line noise (and as a Shift_JIS lead byte it would split
  // numbers in the middle of a character).
  const auto byte = static_cast<unsigned char>(separator);
  if (byte < 0x20 || byte >= 0x7F) return std::nullopt;
  return separator;
}

bool TryLineSpeed(std::int32_t speed, std::string* identificationReply) {
  if (!PortSetSpeed(speed)) return false;
  PortWrite(kIdentifyCommand);
  const std::string reply = ReadUntil(kAcknowledgement, kIdentifyLimitSeconds);
  if (identificationReply) *identificationReply = reply;
  if (!Contains(reply, kIdentificationText)) return false;
  PortWrite(kSeparatorCommand);
  if (const auto separator = SeparatorFromListing(AwaitAcknowledgement())) {
    g_subaddressSeparator = *separator;
  }
  return true;
}

int ConnectDevice(const std::string& portName) {
  if (!PortOpen(portName)) return kPortUnavailable;
  for (const std::int32_t speed : kLineSpeeds) {
    const bool found = TryLineSpeed(speed);
    if (LinkAbandoned()) break;  // the program is ending: no more speeds, and the port closes
    if (found) return kConnected;
  }
  PortClose();
  return kNoAdapter;
}

}  // namespace ta
