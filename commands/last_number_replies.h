// Cutting the numbers of the last calls out of "AT\L1" and "AT\L0" replies.
//
//   AT\L1\r                                         AT\L0\r
//   RECEIVE INFORMATION                             LAST DIAL INFORMATION
//
//   RECEIVE CALLED PARTY     = 0312345678/12        DATA PORT                = 0120444555/3
//   RECEIVE CALLING PARTY    = 0459876543
//                                                   OK
//   OK
// (each line starts with CR LF; a party never seen shows BUFFER EMPTY)
#pragma once

#include <string>

#include "commands/address_pair.h"

namespace ta {

// The text after the "= " of the line that begins with `key`, up to that
// line's CR; "" when the key does not occur or "= " comes only after the CR.
std::string LastNumberValue(const std::string& reply, const std::string& key);

struct LastIncomingNumbers {
  AddressPair called;
  AddressPair calling;
};

// Each party on its own: a party whose value holds "BUFFER EMPTY" stays empty.
LastIncomingNumbers LastIncomingFromReply(const std::string& reply, char separator);

// Empty when "BUFFER EMPTY" stands anywhere in the reply.
AddressPair LastOutgoingFromReply(const std::string& reply, char separator);

}  // namespace ta
