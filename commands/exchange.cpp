/*
 * Carries one command line through the port: write the pieces, wait, then hand line, reply and
 * outcome to the open logs. A stopped log skips the port, but the line is still recorded.
 */
#include "commands/exchange.h"

#include "commands/exchange_log.h"
#include "serial/channel.h"

namespace ta {

std::string SendCommandLine(const std::vector<std::string>& pieces) {
  std::string commandLine;
  if (ExchangeLog::Stopped()) {
    for (const std::string& piece : pieces) commandLine += piece;
    ExchangeLog::Record({std::move(commandLine), "", ExchangeOutcome::kNotSent});
    return {};
  }
  for (const std::string& piece : pieces) {
    PortWrite(piece);
    commandLine += piece;
  }
  std::string reply = AwaitAcknowledgement();
  // The outcome needs the wait's end as well as the text, so LastWaitEnd is read straight after
  // the wait.
  ExchangeLog::Record({std::move(commandLine), reply, OutcomeOfReply(reply, LastWaitEnd())});
  return reply;
}

std::string Decimal(std::int64_t value) {
  return std::to_string(value);
}

}  // namespace ta
