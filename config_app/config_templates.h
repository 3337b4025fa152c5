// taconfig's dialog templates, their resource ids and their control ids.
#pragma once

#include "commands/settings_table.h"
#include "desktop/host/dialog_template.h"

namespace ta {

// Port selection: the COM1 … COM9 choice of the shell (desktop/shell/port_choice.h).
inline constexpr int kPortSelectDialog = 103;

// Notice window.
inline constexpr int kConfigNoticeDialog = 131;

// Main window.
inline constexpr int kConfigMainDialog = 102;
inline constexpr int kIdPortInUse = 1017;
inline constexpr int kIdLastCharge = 1018;
inline constexpr int kIdTotalCharge = 1019;
inline constexpr int kIdCalledAddress = 1020;
inline constexpr int kIdCalledSubaddress = 1021;
inline constexpr int kIdCallingAddress = 1022;
inline constexpr int kIdCallingSubaddress = 1023;
inline constexpr int kIdOutgoingAddress = 1024;
inline constexpr int kIdOutgoingSubaddress = 1025;
inline constexpr int kIdClearTotal = 1026;
inline constexpr int kIdCallSettings = 1006;
inline constexpr int kIdDetailSettings = 1007;
inline constexpr int kIdReset = 1008;
inline constexpr int kIdAbout = 1040;
inline constexpr int kIdCause = 1050;
inline constexpr int kIdHelp = 57670;

// About box.
inline constexpr int kAboutDialog = 100;
inline constexpr int kIdFirmwareVersion = 1040;

// Call settings.
inline constexpr int kCallSettingsDialog = 104;
inline constexpr int kIdOwnAddress = 1027;
inline constexpr int kIdOwnSubaddress = 1028;
inline constexpr int kIdAcceptWithoutSubaddress = 1012;
inline constexpr int kIdGlobalAccept = 1029;
inline constexpr int kIdGlobalRefuse = 1030;
inline constexpr int kIdCallerIdNotify = 1031;
inline constexpr int kIdCallerIdHide = 1032;
inline constexpr int kIdCallerIdAsContracted = 1033;
inline constexpr int kIdPhoneBook = 1005;
inline constexpr int kIdDiscrimination = 1013;
// Typing limits of the number edits, here and in the phone book, from the settings table.
inline constexpr int kAddressLimit = Setting("own-address").typingLimit;
inline constexpr int kSubaddressLimit = Setting("own-subaddress").typingLimit;
static_assert(kPhoneBookNumber.typingLimit == kAddressLimit &&
              kPhoneBookSubaddress.typingLimit == kSubaddressLimit);

// Phone book.
inline constexpr int kPhoneBookDialog = 129;
inline constexpr int kIdClearAll = 1041;
struct PhoneBookRow {
  int addressId;
  int subaddressId;
  int y;
};
inline constexpr PhoneBookRow kPhoneBookRows[10] = {
    {1010, 1012, 20}, {1011, 1013, 35},  {1015, 1014, 50},  {1017, 1016, 65},  {1020, 1018, 80},
    {1022, 1021, 95}, {1024, 1023, 110}, {1026, 1025, 125}, {1028, 1027, 140}, {1030, 1029, 155},
};

// Detailed settings.
inline constexpr int kDetailSettingsDialog = 130;
inline constexpr int kIdNoTrafficMinutes = 1042;
inline constexpr int kIdDataTransferHours = 1043;
inline constexpr int kIdBodOff = 1035;
inline constexpr int kIdBodOn = 1036;
inline constexpr int kIdLinkAddTime = 1016;
inline constexpr int kIdLinkDelTime = 1019;
inline constexpr int kIdLinkAddThreshold = 1017;
inline constexpr int kIdLinkDelThreshold = 1020;
inline constexpr int kIdErFollow = 1037;
inline constexpr int kIdErAlwaysOn = 1038;
inline constexpr int kIdErDuringCall = 1039;
inline constexpr int kIdCallbackOff = 1047;
inline constexpr int kIdCallbackOn = 1048;
// Both timer edits share one range, from the settings table.
inline constexpr unsigned kTimerMinimum = Setting("no-traffic-timeout").minimum;
inline constexpr unsigned kTimerMaximum = Setting("no-traffic-timeout").maximum;
static_assert(Setting("forced-disconnect-timer").minimum == Setting("no-traffic-timeout").minimum &&
              Setting("forced-disconnect-timer").maximum == Setting("no-traffic-timeout").maximum);

// Each call builds the template anew; the dialog takes what it needs from it.
DialogTemplate PortSelectTemplate();
DialogTemplate ConfigNoticeTemplate();
DialogTemplate ConfigMainTemplate();
DialogTemplate AboutTemplate();
DialogTemplate CallSettingsTemplate();
DialogTemplate PhoneBookTemplate();
DialogTemplate DetailSettingsTemplate();

}  // namespace ta
