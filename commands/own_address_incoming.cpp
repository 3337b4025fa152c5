// The adapter's own address, its incoming-call settings and free callback.
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/exchange.h"
#include "commands/incoming_replies.h"
#include "serial/handshake.h"

namespace ta {

namespace {

// The adapter takes the check flags the other way round: "0" switches a check off.
std::string CheckSwitch(std::int32_t checkOff) {
  return checkOff != 0 ? "0\r" : "1\r";
}

// A one-digit setting; a value that has no single digit sends no line at all,
// so that the adapter never receives a wrong setting.
void SendDigitSetting(const std::string& command, std::int32_t value) {
  const std::optional<char> digit = SettingDigit(value);
  if (!digit) return;
  SendCommandLine({command, std::string(1, *digit), "\r"});
}

}  // namespace

void QueryOwnAddress(std::string& address, std::string& subaddress) {
  subaddress.clear();
  address.clear();
  AddressPair own = OwnAddressFromReply(SendCommandLine({"AT#H\r"}), g_subaddressSeparator);
  address = std::move(own.address);
  subaddress = std::move(own.subaddress);
}

void SetOwnAddress(std::string address, std::string subaddress) {
  std::vector<std::string> pieces{"AT#Z", std::move(address)};
  // The subaddress goes out even without an address.
  if (!subaddress.empty()) {
    pieces.emplace_back(1, g_subaddressSeparator);
    pieces.push_back(std::move(subaddress));
  }
  pieces.emplace_back("\r");
  SendCommandLine(pieces);
}

void QueryIncomingSettings(std::int32_t& subaddressCheckOff, std::int32_t& globalCheckOff,
                           std::int32_t& discrimination, std::int32_t& callerIdNotify) {
  const IncomingSettings settings = IncomingSettingsFromListing(SendCommandLine({"AT$N\r"}));
  subaddressCheckOff = settings.subaddressCheckOff;
  globalCheckOff = settings.globalCheckOff;
  if (settings.discrimination) discrimination = *settings.discrimination;
  callerIdNotify = settings.callerIdNotify;
}

void SetIncomingSettings(std::int32_t subaddressCheckOff, std::int32_t globalCheckOff,
                         std::int32_t discrimination, std::int32_t callerIdNotify) {
  SendCommandLine({"AT$N6=", CheckSwitch(subaddressCheckOff)});
  SendCommandLine({"AT$N5=", CheckSwitch(globalCheckOff)});
  SendDigitSetting("AT$N2=", discrimination);
  SendDigitSetting("AT$N12=", callerIdNotify);
}

std::int32_t QueryCallbackMode() {
  return CallbackModeFromListing(SendCommandLine({"AT$N0\r"}));
}

void SetCallbackMode(std::int32_t on) {
  SendCommandLine({on != 0 ? "AT$n10=1\r" : "AT$n10=0\r"});
}

}  // namespace ta
