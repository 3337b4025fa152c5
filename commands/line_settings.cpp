// Line timers, multilink (bandwidth on demand) and the handling of ER.
#include "commands/commands.h"
#include "commands/exchange.h"
#include "commands/line_replies.h"

namespace ta {

// "AT$N" also lists the incoming-call settings; only the two timer items are picked out here.
LineTimers QueryLineTimers() {
  return LineTimersFromListing(SendCommandLine({"AT$N\r"}));
}

// Two separate exchanges: the second line goes out even if the first was refused, so one timer can
// change without the other.
void SetLineTimers(const LineTimers& timers) {
  SendCommandLine({"AT$N9=", Decimal(timers.noTrafficMinutes), "\r"});
  SendCommandLine({"AT$N14=", Decimal(timers.dataTransferHours), "\r"});
}

// Unpacks the group from a single exchange, so both values belong to the same listing.
void QueryLineTimers(std::int32_t& noTrafficMinutes, std::int32_t& dataTransferHours) {
  const LineTimers timers = QueryLineTimers();
  noTrafficMinutes = timers.noTrafficMinutes;
  dataTransferHours = timers.dataTransferHours;
}

void SetLineTimers(std::int32_t noTrafficMinutes, std::int32_t dataTransferHours) {
  // The named members keep the two equal-typed numbers from being swapped unnoticed; the struct
  // argument selects the other overload.
  SetLineTimers(
      LineTimers{.noTrafficMinutes = noTrafficMinutes, .dataTransferHours = dataTransferHours});
}

BodSettings QueryBodSettings() {
  return BodSettingsFromListing(SendCommandLine({"AT$M\r"}));
}

// Five exchanges in item order, 3 to 7, each with its own wait and none depending on the result
// before it. Indexes become adapter values on the way out: an add threshold index of 2 is sent as
// "AT$M6=80\r", a detect time index of 1 as 20 seconds.
void SetBodSettings(const BodSettings& bod) {
  // Any nonzero value counts as on, so only "1" or "0" is sent.
  SendCommandLine({"AT$M3=", bod.bodOn != 0 ? "1\r" : "0\r"});
  SendCommandLine({"AT$M4=", Decimal(DetectTimeSeconds(bod.linkAddTimeIndex)), "\r"});
  SendCommandLine({"AT$M5=", Decimal(DetectTimeSeconds(bod.linkDelTimeIndex)), "\r"});
  SendCommandLine({"AT$M6=", Decimal(AddThresholdPercent(bod.linkAddThresholdIndex)), "\r"});
  SendCommandLine({"AT$M7=", Decimal(DelThresholdPercent(bod.linkDelThresholdIndex)), "\r"});
}

void QueryBodSettings(std::int32_t& bodOn, std::int32_t& linkAddTimeIndex,
                      std::int32_t& linkDelTimeIndex, std::int32_t& linkAddThresholdIndex,
                      std::int32_t& linkDelThresholdIndex) {
  // Queried once into a local, so the five outputs are assigned only after the whole reply has
  // been read.
  const BodSettings bod = QueryBodSettings();
  bodOn = bod.bodOn;
  linkAddTimeIndex = bod.linkAddTimeIndex;
  linkDelTimeIndex = bod.linkDelTimeIndex;
  linkAddThresholdIndex = bod.linkAddThresholdIndex;
  linkDelThresholdIndex = bod.linkDelThresholdIndex;
}

void SetBodSettings(std::int32_t bodOn, std::int32_t linkAddTimeIndex,
                    std::int32_t linkDelTimeIndex, std::int32_t linkAddThresholdIndex,
                    std::int32_t linkDelThresholdIndex) {
  // Five parameters of one type are easy to mix up, so each is bound to its member by name.
  SetBodSettings(BodSettings{.bodOn = bodOn,
                             .linkAddTimeIndex = linkAddTimeIndex,
                             .linkDelTimeIndex = linkDelTimeIndex,
                             .linkAddThresholdIndex = linkAddThresholdIndex,
                             .linkDelThresholdIndex = linkDelThresholdIndex});
}

void QueryErMode(std::int32_t& mode) {
  mode = ErModeFromListing(SendCommandLine({"AT\\S0\r"}));
}

// The mode is written as it comes, without a range check: 1 gives "AT&D1\r".
void SetErMode(std::int32_t mode) {
  SendCommandLine({"AT&D", Decimal(mode), "\r"});
}

}  // namespace ta
