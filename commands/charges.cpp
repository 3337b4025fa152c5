// Charges and the cause of the last disconnection.
#include "commands/charge_replies.h"
#include "commands/commands.h"
#include "commands/exchange.h"

namespace ta {

// One exchange fills both outputs, so the charge and the cause come from the same "AT#C" reply.
void QueryLastCall(std::string& lastCharge, std::string& cause) {
  const std::string reply = SendCommandLine({"AT#C\r"});
  lastCharge = LastChargeFromReply(reply);
  cause = CauseFromReply(reply);
}

// Overwrites the raw cause with the described one, so call it once per query.
void DescribeCause(std::string& cause) {
  cause = DescribedCause(cause);
}

std::string QueryTotalCharge() {
  return TotalChargeFromReply(SendCommandLine({"AT\\C\r"}));
}

void ClearTotalCharge() {
  SendCommandLine({"AT\\C1\r"});
}

}  // namespace ta
