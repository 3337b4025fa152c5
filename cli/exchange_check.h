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

// Failure 3 when some exchange got no answer, 4 when one was refused or not
// acknowledged; `doing` says what was being done ("reading the settings").
void RequireAcknowledged(const ExchangeLog& log, const std::string& doing);

}  // namespace ta::cli
