/*
 * Moves one group of settings between an AdapterSettings and the adapter, choosing the operation
 * by group and handing it that group's members. A write sends the group's operands together, so to
 * change one setting, read its group first, alter the member, then write; otherwise the neighbours
 * go out with whatever the struct holds. Neither function returns a result.
 */
#include "commands/settings_groups.h"

namespace ta {

void ReadSettingGroup(SettingGroup group, AdapterSettings& s) {
  switch (group) {
    case SettingGroup::kOwnAddress:
      QueryOwnAddress(s.ownAddress, s.ownSubaddress);
      return;
    case SettingGroup::kIncoming:
      // The query keeps the discrimination it is given when the adapter names no mode.
      s.discrimination = -1;
      QueryIncomingSettings(s.subaddressCheckOff, s.globalCheckOff, s.discrimination,
                            s.callerIdNotify);
      return;
    case SettingGroup::kCallback:
      s.callbackOn = QueryCallbackMode();
      return;
    case SettingGroup::kLineTimers:
      // The cast selects the LineTimers base inside the struct, so the assignment replaces the
      // timer members and leaves the other settings alone.
      static_cast<LineTimers&>(s) = QueryLineTimers();
      return;
    case SettingGroup::kBod:
      static_cast<BodSettings&>(s) = QueryBodSettings();
      return;
    case SettingGroup::kErMode:
      QueryErMode(s.erMode);
      return;
    case SettingGroup::kPhoneBook:
      QueryPhoneBook(s.phoneBookAddresses, s.phoneBookSubaddresses);
      return;
  }
}

void WriteSettingGroup(SettingGroup group, const AdapterSettings& s) {
  switch (group) {
    case SettingGroup::kOwnAddress:
      SetOwnAddress(s.ownAddress, s.ownSubaddress);
      return;
    case SettingGroup::kIncoming:
      // The discrimination passed here can still be -1 if the preceding read found no mode.
      SetIncomingSettings(s.subaddressCheckOff, s.globalCheckOff, s.discrimination,
                          s.callerIdNotify);
      return;
    case SettingGroup::kCallback:
      SetCallbackMode(s.callbackOn);
      return;
    case SettingGroup::kLineTimers:
      SetLineTimers(static_cast<const LineTimers&>(s));
      return;
    case SettingGroup::kBod:
      SetBodSettings(static_cast<const BodSettings&>(s));
      return;
    case SettingGroup::kErMode:
      SetErMode(s.erMode);
      return;
    case SettingGroup::kPhoneBook:
      SetPhoneBook(s.phoneBookAddresses, s.phoneBookSubaddresses);
      return;
  }
}

}  // namespace ta
