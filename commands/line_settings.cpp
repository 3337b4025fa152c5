// Line timers, multilink (bandwidth on demand) and the handling of ER.
#include "commands/commands.h"
#include "commands/exchange.h"
#include "commands/line_replies.h"

namespace ta {

void QueryLineTimers(std::int32_t& noTrafficMinutes, std::int32_t& dataTransferHours) {
  const LineTimers timers = LineTimersFromListing(SendCommandLine({"AT$N\r"}));
  noTrafficMinutes = timers.noTrafficMinutes;
  dataTransferHours = timers.dataTransferHours;
}

void SetLineTimers(std::int32_t noTrafficMinutes, std::int32_t dataTransferHours) {
  SendCommandLine({"AT$N9=", Decimal(noTrafficMinutes), "\r"});
  SendCommandLine({"AT$N14=", Decimal(dataTransferHours), "\r"});
}

void QueryBodSettings(std::int32_t& bodOn, std::int32_t& linkAddTimeIndex,
                      std::int32_t& linkDelTimeIndex, std::int32_t& linkAddThresholdIndex,
                      std::int32_t& linkDelThresholdIndex) {
  const BodSettings bod = BodSettingsFromListing(SendCommandLine({"AT$M\r"}));
  bodOn = bod.bodOn;
  linkAddTimeIndex = bod.linkAddTimeIndex;
  linkDelTimeIndex = bod.linkDelTimeIndex;
  linkAddThresholdIndex = bod.linkAddThresholdIndex;
  linkDelThresholdIndex = bod.linkDelThresholdIndex;
}

void SetBodSettings(std::int32_t bodOn, std::int32_t linkAddTimeIndex,
                    std::int32_t linkDelTimeIndex, std::int32_t linkAddThresholdIndex,
                    std::int32_t linkDelThresholdIndex) {
  SendCommandLine({"AT$M3=", bodOn != 0 ? "1\r" : "0\r"});
  SendCommandLine({"AT$M4=", Decimal(DetectTimeSeconds(linkAddTimeIndex)), "\r"});
  SendCommandLine({"AT$M5=", Decimal(DetectTimeSeconds(linkDelTimeIndex)), "\r"});
  SendCommandLine({"AT$M6=", Decimal(AddThresholdPercent(linkAddThresholdIndex)), "\r"});
  SendCommandLine({"AT$M7=", Decimal(DelThresholdPercent(linkDelThresholdIndex)), "\r"});
}

void QueryErMode(std::int32_t& mode) {
  mode = ErModeFromListing(SendCommandLine({"AT\\S0\r"}));
}

void SetErMode(std::int32_t mode) {
  SendCommandLine({"AT&D", Decimal(mode), "\r"});
}

}  // namespace ta
