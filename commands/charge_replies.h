// Cutting charges and the disconnection cause out of the adapter's replies.
//
//   AT#C\r                                 AT\C\r
//   DATA PORT CAUSE INFORMATION             TOTAL CHARGE INFORMATION
//
//   CHARGE                   = \40          DATA PORT                = \12340
//   CAUSE                    = #16
//                                           OK
//   OK
// (each line starts with CR LF; "\" is the byte 0x5C, shown as a yen sign)
#pragma once

#include <string>

#include "commands/cause_texts.h"

namespace ta {

// The last call's charge: the text between the "\" marker and the end of the
// "CHARGE" line of an "AT#C" reply; "0" when the reply has no charge line.
std::string LastChargeFromReply(const std::string& reply);

// The raw cause of an "AT#C" reply, "#" included, without the line end;
// "" when the reply has no cause line.
std::string CauseFromReply(const std::string& reply);

// The cumulative charge of an "AT\C" reply: the text between the "\" marker and
// the end of the "DATA PORT" line; "" when the reply has no such line.
std::string TotalChargeFromReply(const std::string& reply);

// The cause number that a raw cause stands for: "#" and leading "0" are skipped,
// the rest is read as strtol with base 0 reads it.
long CauseNumber(const std::string& cause);

// The raw cause, one space and the text for its number in `language` (empty
// when there is none); an empty cause stays empty.
std::string DescribedCause(const std::string& cause,
                           TextLanguage language = TextLanguage::kJapanese);

}  // namespace ta
