/*
 * Turns a log of exchanges into either a plain return or a thrown Failure. RequireAcknowledged has
 * FailingExchange pick the exchange to report, names its subject from the command line, and hands
 * both to FailOn, which words the message and chooses the exit code.
 */
#include "cli/exchange_check.h"

#include "cli/failure.h"
#include "cli/translation.h"
#include "cli/write_report.h"

namespace ta::cli {

std::string SubjectOfCommandLine(std::string_view commandLine) {
  std::string subject;
  for (const std::string& setting : SettingsOfCommandLine(commandLine)) {
    // Folds the names from the left, so three settings read "a and b and c".
    subject = subject.empty() ? setting : Tr("%1 and %2", subject, setting);
  }
  // A line that yields no setting names is its own subject, without the closing CR.
  return subject.empty() ? ShownCommandLine(commandLine) : subject;
}

std::string OutcomeWords(ExchangeOutcome outcome) {
  switch (outcome) {
    case ExchangeOutcome::kAcknowledged:
      return _("acknowledged");
    case ExchangeOutcome::kRefused:
      return "ERROR";
    case ExchangeOutcome::kUnacknowledged:
      return _("answer cut short");
    case ExchangeOutcome::kNoAnswer:
      return _("no answer");
    case ExchangeOutcome::kDeviceGone:
      return _("the device went away");
    case ExchangeOutcome::kNotSent:
      return _("not sent");
    case ExchangeOutcome::kInterrupted:
      return _("interrupted");
  }
  return {};
}

std::string ShownCommandLine(std::string_view commandLine) {
  while (commandLine.ends_with('\r')) commandLine.remove_suffix(1);
  return std::string(commandLine);
}

const Exchange* FailingExchange(const ExchangeLog& log) {
  const Exchange* unanswered = log.FirstUnanswered();
  return unanswered ? unanswered : log.FirstUnacknowledged();
}

void FailOn(const Exchange& failing, const std::string& doing, const std::string& subject) {
  // Reads as "doing: command line (subject): outcome", and both exit codes below build on it.
  const std::string what = Tr("%1: %2 (%3): %4", doing, ShownCommandLine(failing.commandLine),
                              subject, OutcomeWords(failing.outcome));
  if (IsUnanswered(failing.outcome)) {
    throw Failure(kExitNoAdapter, Tr("%1; the adapter stopped answering", what), subject);
  }
  // Reached by outcomes that IsUnanswered does not count as silence; the subject also travels
  // separately, for Setting().
  throw Failure(kExitRefused, what, subject);
}

void RequireAcknowledged(const ExchangeLog& log, const std::string& doing) {
  if (const Exchange* failing = FailingExchange(log)) {
    FailOn(*failing, doing, SubjectOfCommandLine(failing->commandLine));
  }
}

}  // namespace ta::cli
