// One operation for each query or change that taconfig makes of the adapter.
// Every operation writes its command lines over the open port, waits for the
// acknowledgement after each line and never reports failure: a silent adapter
// shows as the empty or fallback values each operation documents.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ta {

using PhoneBookTexts = std::array<std::string, 10>;

// --- Charges and the cause of the last disconnection ---
void QueryLastCall(std::string& lastCharge, std::string& cause);
void DescribeCause(std::string& cause);
std::string QueryTotalCharge();
void ClearTotalCharge();

// --- Numbers of the last calls ---
void QueryLastIncoming(std::string& calledAddress, std::string& calledSubaddress,
                       std::string& callingAddress, std::string& callingSubaddress);
void QueryLastOutgoing(std::string& address, std::string& subaddress);

// --- Maintenance ---
void ResetToDefaults();
void StoreSettings();
void QueryFirmwareVersion(std::string& version);

// --- Own address and incoming calls ---
void QueryOwnAddress(std::string& address, std::string& subaddress);
void SetOwnAddress(std::string address, std::string subaddress);
void QueryIncomingSettings(std::int32_t& subaddressCheckOff, std::int32_t& globalCheckOff,
                           std::int32_t& discrimination, std::int32_t& callerIdNotify);
void SetIncomingSettings(std::int32_t subaddressCheckOff, std::int32_t globalCheckOff,
                         std::int32_t discrimination, std::int32_t callerIdNotify);
std::int32_t QueryCallbackMode();
void SetCallbackMode(std::int32_t on);

// --- Line timers, multilink (bandwidth on demand) and ER ---
void QueryLineTimers(std::int32_t& noTrafficMinutes, std::int32_t& dataTransferHours);
void SetLineTimers(std::int32_t noTrafficMinutes, std::int32_t dataTransferHours);
void QueryBodSettings(std::int32_t& bodOn, std::int32_t& linkAddTimeIndex,
                      std::int32_t& linkDelTimeIndex, std::int32_t& linkAddThresholdIndex,
                      std::int32_t& linkDelThresholdIndex);
void SetBodSettings(std::int32_t bodOn, std::int32_t linkAddTimeIndex,
                    std::int32_t linkDelTimeIndex, std::int32_t linkAddThresholdIndex,
                    std::int32_t linkDelThresholdIndex);
void QueryErMode(std::int32_t& mode);
void SetErMode(std::int32_t mode);

// --- Phone book ---
void QueryPhoneBook(PhoneBookTexts& addresses, PhoneBookTexts& subaddresses);
void SetPhoneBook(const PhoneBookTexts& addresses, const PhoneBookTexts& subaddresses);

}  // namespace ta
