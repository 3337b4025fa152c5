#include "cli/exchange_check.h"

#include "cli/failure.h"
#include "cli/write_report.h"

namespace ta::cli {

std::string SubjectOfCommandLine(std::string_view commandLine) {
  std::string subject;
  for (const std::string& setting : SettingsOfCommandLine(commandLine)) {
    if (!subject.empty()) subject += " and ";
    subject += setting;
  }
  return subject.empty() ? ShownCommandLine(commandLine) : subject;
}

std::string ShownCommandLine(std::string_view commandLine) {
  while (commandLine.ends_with('\r')) commandLine.remove_suffix(1);
  return std::string(commandLine);
}

void RequireAcknowledged(const ExchangeLog& log, const std::string& doing) {
  // Silence outweighs a refusal: after it nothing more can be learned.
  const Exchange* first = log.FirstUnacknowledged();
  for (const Exchange& exchange : log.Exchanges()) {
    if (IsSilence(exchange.outcome)) {
      first = &exchange;
      break;
    }
  }
  if (!first) return;
  const std::string subject = SubjectOfCommandLine(first->commandLine);
  const std::string what = doing + ": " + ShownCommandLine(first->commandLine) + " (" + subject +
                           "): " + OutcomeText(first->outcome);
  if (IsSilence(first->outcome)) {
    throw Failure(kExitNoAdapter, what + "; the adapter stopped answering", subject);
  }
  throw Failure(kExitRefused, what, subject);
}

}  // namespace ta::cli
