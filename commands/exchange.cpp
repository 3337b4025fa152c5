#include "commands/exchange.h"

#include "commands/exchange_log.h"
#include "serial/channel.h"

namespace ta {

std::string SendCommandLine(const std::vector<std::string>& pieces) {
  std::string commandLine;
  for (const std::string& piece : pieces) commandLine += piece;
  if (ExchangeLog::Stopped()) {
    ExchangeLog::Record({std::move(commandLine), "", ExchangeOutcome::kNotSent});
    return {};
  }
  const std::uint64_t writtenBefore = PortBytesWritten();
  std::string reply;
  try {
    for (const std::string& piece : pieces) PortWrite(piece);
    reply = AwaitAcknowledgement();
  } catch (...) {
    // The idle hook ended a wait (tactl's Ctrl-C). A line the device took whole
    // may well have been carried out; one cut off before its CR was not.
    if (PortBytesWritten() - writtenBefore == commandLine.size()) {
      ExchangeLog::Record({std::move(commandLine), "", ExchangeOutcome::kInterrupted});
    }
    throw;
  }
  ExchangeLog::Record({std::move(commandLine), reply, OutcomeOfReply(reply, LastWaitEnd())});
  return reply;
}

std::string Decimal(std::int64_t value) {
  return std::to_string(value);
}

}  // namespace ta
