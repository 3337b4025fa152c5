// Numbers of the last incoming and outgoing calls.
#include "commands/commands.h"
#include "commands/exchange.h"
#include "commands/last_number_replies.h"
#include "serial/handshake.h"

namespace ta {

// Both parties come from one reply, but each is cut out separately, so one can be filled while the
// other stays empty.
void QueryLastIncoming(std::string& calledAddress, std::string& calledSubaddress,
                       std::string& callingAddress, std::string& callingSubaddress) {
  // Emptied before the exchange, so an exception during it leaves no numbers from an earlier
  // query.
  callingSubaddress.clear();
  callingAddress.clear();
  calledSubaddress.clear();
  calledAddress.clear();
  const std::string reply = SendCommandLine({"AT\\L1\r"});
  LastIncomingNumbers numbers = LastIncomingFromReply(reply, g_subaddressSeparator);
  calledAddress = std::move(numbers.called.address);
  calledSubaddress = std::move(numbers.called.subaddress);
  callingAddress = std::move(numbers.calling.address);
  callingSubaddress = std::move(numbers.calling.subaddress);
}

void QueryLastOutgoing(std::string& address, std::string& subaddress) {
  subaddress.clear();
  address.clear();
  const std::string reply = SendCommandLine({"AT\\L0\r"});
  // Splits at the same shared separator that SetOwnAddress writes, so changing it affects reading
  // and writing alike.
  AddressPair number = LastOutgoingFromReply(reply, g_subaddressSeparator);
  address = std::move(number.address);
  subaddress = std::move(number.subaddress);
}

}  // namespace ta
