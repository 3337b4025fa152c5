#include "commands/exchange.h"

#include "serial/channel.h"

namespace ta {

std::string SendCommandLine(const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) PortWrite(piece);
  return AwaitAcknowledgement();
}

std::string Decimal(std::int64_t value) {
  return std::to_string(value);
}

}  // namespace ta
