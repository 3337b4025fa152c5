// Cutting the own address, the incoming-call settings and the callback mode
// out of "AT#H", "AT$N" and "AT$N0" replies.
//
//   AT#H\r                                  AT$N\r
//   DATA PORT SELF ADDRESS INFORMATION       DATA PORT INFORMATION
//
//   0312345678/12                            (1)PPP MODE              = ON
//                                            (2)DATA DISCRIMINATION   = OFF(0)
//   OK                                       (5)DATA GLOBAL CHECK     = ON
//                                            (6)DATA SUBADDRESS CHECK = ON
//                                            (10)CALL BACK MODE       = OFF
//                                            (12)DATA ID NOTIFY       = PERMIT
//                                            ...
//                                            OK
// (each line starts with CR LF; "AT$N0" lists the same items)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/address_pair.h"

namespace ta {

// The keys the items are found by: the own address is the line after the heading's end.
inline constexpr char kOwnAddressHeadingEnd[] = "INFORMATION\r\n\r\n";
inline constexpr char kDiscriminationKey[] = "DATA DISCRIMINATION";
inline constexpr char kGlobalCheckKey[] = "DATA GLOBAL CHECK";
inline constexpr char kSubaddressCheckKey[] = "DATA SUBADDRESS CHECK";
inline constexpr char kIdNotifyKey[] = "DATA ID NOTIFY";
inline constexpr char kCallbackModeKey[] = "(10)CALL BACK MODE";

// The address line that follows "INFORMATION\r\n\r\n", split at the separator.
// Empty when the reply holds "BUFFER EMPTY", lacks that heading, or the line
// has no CR.
AddressPair OwnAddressFromReply(const std::string& reply, char separator);

struct IncomingSettings {
  std::int32_t subaddressCheckOff = 0;
  std::int32_t globalCheckOff = 0;
  std::optional<std::int32_t> discrimination;  // none when no mode word is found
  std::int32_t callerIdNotify = 2;
  bool operator==(const IncomingSettings&) const = default;
};

IncomingSettings IncomingSettingsFromListing(const std::string& listing);

// 1 when the "(10)CALL BACK MODE" value holds "ON", else 0.
std::int32_t CallbackModeFromListing(const std::string& listing);

// The one decimal digit a setting is written as, or none for a value outside 0 to 9.
std::optional<char> SettingDigit(std::int32_t value);

}  // namespace ta
