// Turning the outcomes of the command set's exchanges into tactl's verdicts.
#pragma once

#include <string>
#include <string_view>

#include "commands/exchange_log.h"

namespace ta::cli {

// What a command line is about, in the user's terms: the setting(s) it
// writes ("no-traffic-timeout", "phone book entry 3"), else the command itself.
std::string SubjectOfCommandLine(std::string_view commandLine);

// "AT$N9=5" for "AT$N9=5\r": a command line as it is shown to users.
std::string ShownCommandLine(std::string_view commandLine);

// "acknowledged", "ERROR", "no answer"…: how an exchange ended, in the user's language.
std::string OutcomeWords(ExchangeOutcome outcome);

// The exchange a check of `log` fails on: the first that went unanswered
// (silence outweighs a refusal: after it nothing more can be learned), else the
// first not acknowledged; nullptr when every one was.
const Exchange* FailingExchange(const ExchangeLog& log);

// Failure 3 when `failing` went unanswered, else 4, about `subject`; `doing`
// says what was being done ("reading the settings").
[[noreturn]] void FailOn(const Exchange& failing, const std::string& doing,
                         const std::string& subject);

// FailOn the failing exchange of `log`, named by its command line, if there is one.
void RequireAcknowledged(const ExchangeLog& log, const std::string& doing);

}  // namespace ta::cli
