#include "commands/maintenance_replies.h"

#include "serial/text.h"

namespace ta {

std::string FirmwareVersionFromReply(const std::string& reply) {
  // Without a line break the reply is at most the echo, which is no version.
  const int p = Find(reply, "\r\n");
  if (p < 0) return {};
  const std::string rest = Tail(reply, p + 2);
  return Head(rest, Find(rest, '\r'));
}

}  // namespace ta
