/*
 * Finds a party's line by its key, cuts out the value and splits it into address and subaddress.
 * The keys begin with CR LF, so they match only at the start of a line.
 */
#include "commands/last_number_replies.h"

#include "serial/text.h"

namespace ta {

namespace {

constexpr char kBufferEmpty[] = "BUFFER EMPTY";

AddressPair PartyFromReply(const std::string& reply, const std::string& key, char separator) {
  const std::string value = LastNumberValue(reply, key);
  if (Contains(value, kBufferEmpty)) return {};
  return SplitAddress(value, separator);
}

}  // namespace

std::string LastNumberValue(const std::string& reply, const std::string& key) {
  // A missing key yields nothing: another party's line must not stand in for it.
  const int k = Find(reply, key);
  if (k < 0) return {};
  // Skips the key's own CR LF; otherwise the search for CR would stop at once.
  const std::string line = Tail(reply, k + 2);
  const int q = Find(line, "= ");
  const int e = Find(line, '\r');
  // For "DATA PORT = 0120\r", q is 10 and e is 16, so 4 characters are taken from position 12.
  return Mid(line, q + 2, e - q - 2);
}

LastIncomingNumbers LastIncomingFromReply(const std::string& reply, char separator) {
  return {PartyFromReply(reply, "\r\nRECEIVE CALLED PARTY", separator),
          PartyFromReply(reply, "\r\nRECEIVE CALLING PARTY", separator)};
}

AddressPair LastOutgoingFromReply(const std::string& reply, char separator) {
  if (Contains(reply, kBufferEmpty)) return {};
  const std::string value = LastNumberValue(reply, "\r\nDATA PORT");
  return SplitAddress(value, separator);
}

}  // namespace ta
