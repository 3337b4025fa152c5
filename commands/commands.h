// One operation for each query or change that taconfig makes of the adapter.
// Every operation writes its command lines over the open port, waits for the
// acknowledgement after each line and never reports failure: a silent adapter
// shows as the empty or fallback values each operation documents.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "commands/line_replies.h"

namespace ta {

using PhoneBookTexts = std::array<std::string, 10>;

// --- Charges and the cause of the last disconnection ---
// Sends "AT#C"; silent adapter: lastCharge "0", cause "".
void QueryLastCall(std::string& lastCharge, std::string& cause);
// Sends nothing: "#16" becomes "#16 正常切断"; "" stays "".
void DescribeCause(std::string& cause);
// Sends "AT\C"; silent adapter: "".
std::string QueryTotalCharge();
// Sends "AT\C1"; the reply is not examined.
void ClearTotalCharge();

// --- Numbers of the last calls ---
// Sends "AT\L1"; silent adapter: all four "".
void QueryLastIncoming(std::string& calledAddress, std::string& calledSubaddress,
                       std::string& callingAddress, std::string& callingSubaddress);
// Sends "AT\L0"; silent adapter: both "".
void QueryLastOutgoing(std::string& address, std::string& subaddress);

// --- Maintenance ---
// Sends "ATZ1"; the reply is not examined.
void ResetToDefaults();
// Sends "AT$S"; the reply is not examined.
void StoreSettings();
// Sends "ATI3"; silent adapter: version "".
void QueryFirmwareVersion(std::string& version);

// --- Own address and incoming calls ---
// Sends "AT#H"; silent adapter: both "".
void QueryOwnAddress(std::string& address, std::string& subaddress);
// Sends "AT#Z" address [separator subaddress]: one line.
void SetOwnAddress(std::string address, std::string subaddress);
// Sends "AT$N"; silent adapter: 0, 0, discrimination unchanged, callerIdNotify 2.
void QueryIncomingSettings(std::int32_t& subaddressCheckOff, std::int32_t& globalCheckOff,
                           std::int32_t& discrimination, std::int32_t& callerIdNotify);
// Sends "AT$N6=", "AT$N5=", "AT$N2=", "AT$N12=" (a value without one digit: no line).
void SetIncomingSettings(std::int32_t subaddressCheckOff, std::int32_t globalCheckOff,
                         std::int32_t discrimination, std::int32_t callerIdNotify);
// Sends "AT$N0"; silent adapter: 0.
std::int32_t QueryCallbackMode();
// Sends "AT$n10=1" or "AT$n10=0".
void SetCallbackMode(std::int32_t on);

// --- Line timers, multilink (bandwidth on demand) and ER ---
// Sends "AT$N"; silent adapter: both 0.
void QueryLineTimers(std::int32_t& noTrafficMinutes, std::int32_t& dataTransferHours);
// Sends "AT$N9=" minutes, then "AT$N14=" hours.
void SetLineTimers(std::int32_t noTrafficMinutes, std::int32_t dataTransferHours);
// The same two operations on the group as a whole: an item added to the group
// (a member of LineTimers, line_replies.h) changes neither them nor their callers.
LineTimers QueryLineTimers();
void SetLineTimers(const LineTimers& timers);
// Sends "AT$M"; silent adapter: bodOn 0, indexes -1, -1, -6, -1.
void QueryBodSettings(std::int32_t& bodOn, std::int32_t& linkAddTimeIndex,
                      std::int32_t& linkDelTimeIndex, std::int32_t& linkAddThresholdIndex,
                      std::int32_t& linkDelThresholdIndex);
// Sends "AT$M3=" to "AT$M7=": on/off, then seconds and percent from the indexes.
void SetBodSettings(std::int32_t bodOn, std::int32_t linkAddTimeIndex,
                    std::int32_t linkDelTimeIndex, std::int32_t linkAddThresholdIndex,
                    std::int32_t linkDelThresholdIndex);
// The same on the group as a whole (BodSettings, line_replies.h).
BodSettings QueryBodSettings();
void SetBodSettings(const BodSettings& bod);
// Sends "AT\S0"; silent adapter: mode 2.
void QueryErMode(std::int32_t& mode);
// Sends "AT&D" mode.
void SetErMode(std::int32_t mode);

// --- Phone book ---
// Sends "AT&H"; silent adapter: all twenty "".
void QueryPhoneBook(PhoneBookTexts& addresses, PhoneBookTexts& subaddresses);
// Sends "AT&Z0=" to "AT&Z9=", each with its entry (a subaddress only with an address).
void SetPhoneBook(const PhoneBookTexts& addresses, const PhoneBookTexts& subaddresses);

}  // namespace ta
