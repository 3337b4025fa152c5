/*
 * Judges a finished ExchangeLog: RequireAcknowledged picks the one exchange worth reporting and
 * throws a Failure built from the words the other functions supply.
 */
#include "cli/exchange_check.h"

#include "cli/failure.h"
#include "cli/translation.h"
#include "cli/write_report.h"

namespace ta::cli {

std::string SubjectOfCommandLine(std::string_view commandLine) {
  std::string subject;
  for (const std::string& setting : SettingsOfCommandLine(commandLine)) {
    // Joins from the left: three settings read "a and b and c".
    subject = subject.empty() ? setting : Tr("%1 and %2", subject, setting);
  }
  return subject.empty() ? ShownCommandLine(commandLine) : subject;
}

std::string OutcomeWords(ExchangeOutcome outcome) {
  switch (outcome) {
    case ExchangeOutcome::kAcknowledged:
      return _("acknowledged");
    case ExchangeOutcome::kRefused:
      // Left untranslated, as it is the adapter's own result word.
      return "ERROR";
    case ExchangeOutcome::kUnacknowledged:
      return _("not acknowledged");
    case ExchangeOutcome::kNoAnswer:
      return _("no answer");
    case ExchangeOutcome::kDeviceGone:
      return _("the device went away");
    case ExchangeOutcome::kNotSent:
      return _("not sent");
  }
  return {};
}

std::string ShownCommandLine(std::string_view commandLine) {
  while (commandLine.ends_with('\r')) commandLine.remove_suffix(1);
  return std::string(commandLine);
}

void RequireAcknowledged(const ExchangeLog& log, const std::string& doing) {
  // Silence outweighs a refusal: after it nothing more can be learned.
  const Exchange* first = log.FirstUnacknowledged();
  for (const Exchange& exchange : log.Exchanges()) {
    // The first silence replaces an earlier refusal. A refused command followed by one without an
    // answer therefore ends with exit code 3, not 4.
    if (IsSilence(exchange.outcome)) {
      first = &exchange;
      break;
    }
  }
  if (!first) return;
  const std::string subject = SubjectOfCommandLine(first->commandLine);
  const std::string what = Tr("%1: %2 (%3): %4", doing, ShownCommandLine(first->commandLine),
                              subject, OutcomeWords(first->outcome));
  if (IsSilence(first->outcome)) {
    // The subject also travels separately in the Failure, so a caller can read it through
    // Setting() without parsing the message.
    throw Failure(kExitNoAdapter, Tr("%1; the adapter stopped answering", what), subject);
  }
  throw Failure(kExitRefused, what, subject);
}

}  // namespace ta::cli
