// Commands that act on the adapter as a whole.
#include "commands/commands.h"
#include "commands/exchange.h"
#include "commands/maintenance_replies.h"

namespace ta {

void ResetToDefaults() {
  SendCommandLine({"ATZ1\r"});
}

void StoreSettings() {
  SendCommandLine({"AT$S\r"});
}

void QueryFirmwareVersion(std::string& version) {
  version = FirmwareVersionFromReply(SendCommandLine({"ATI3\r"}));
}

}  // namespace ta
