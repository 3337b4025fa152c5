/*
 * Moves one group of settings at a time between AdapterSettings and the adapter, and checks
 * whether a query's answer came through whole. Reading and writing switch on the same group and
 * pass the same members to its query or set operation. The check walks the group's listing keys
 * and names the table row of the first one missing. A new group therefore needs a case in both
 * switches and its keys in ListingLinesOf, whose empty result makes the check find nothing
 * missing.
 */
#include "commands/settings_groups.h"

#include <span>

#include "commands/incoming_replies.h"
#include "commands/phone_book_replies.h"
#include "serial/text.h"

namespace ta {

namespace {

// `setting` must match a name in kSettings exactly: FindSetting gives nullptr for an unknown one,
// and the ListedSetting would then carry no row.
struct ListingLine {
  std::string_view key;
  std::string_view setting;
};

// Each group's lines, in the order its query's listing gives them (by item
// number); the own address and subaddress share one line.
std::span<const ListingLine> ListingLinesOf(SettingGroup group) {
  // The arrays are static because the returned span merely points at them; automatic ones would be
  // gone when the caller loops.
  static constexpr ListingLine kOwnAddress[] = {{kOwnAddressHeadingEnd, "own-address"}};
  static constexpr ListingLine kIncoming[] = {{kDiscriminationKey, "call-discrimination"},
                                              {kGlobalCheckKey, "global-incoming"},
                                              {kSubaddressCheckKey, "accept-without-subaddress"},
                                              {kIdNotifyKey, "caller-id"}};
  static constexpr ListingLine kCallback[] = {{kCallbackModeKey, "free-callback"}};
  static constexpr ListingLine kLineTimers[] = {{kNoTrafficTimeKey, "no-traffic-timeout"},
                                                {kDataTransferTimeKey, "forced-disconnect-timer"}};
  static constexpr ListingLine kBod[] = {{kThroughputBodKey, "throughput-bod"},
                                         {kLinkAddDetectKey, "add-link-sampling"},
                                         {kLinkDelDetectKey, "drop-link-sampling"},
                                         {kLinkAddThresholdKey, "add-link-threshold"},
                                         {kLinkDelThresholdKey, "drop-link-threshold"}};
  static constexpr ListingLine kErMode[] = {{kErModeKey, "er-signal"}};
  switch (group) {
    case SettingGroup::kOwnAddress:
      return kOwnAddress;
    case SettingGroup::kIncoming:
      return kIncoming;
    case SettingGroup::kCallback:
      return kCallback;
    case SettingGroup::kLineTimers:
      return kLineTimers;
    case SettingGroup::kBod:
      return kBod;
    case SettingGroup::kErMode:
      return kErMode;
    // Phone book keys are built per entry number, so FirstSettingNotListed handles that group
    // before it gets here.
    case SettingGroup::kPhoneBook:
      break;
  }
  return {};
}

// The CR is searched for after the key, since those of earlier lines prove nothing. A reply cut
// off at "LINK ADD DETECT TIME  = 2" holds the key but no CR behind it, so it counts as missing
// instead of passing for 2 seconds.
bool HoldsWholeLine(std::string_view reply, std::string_view key) {
  const int at = Find(reply, key);
  return at >= 0 && Find(reply, '\r', at + static_cast<int>(key.size())) >= 0;
}

}  // namespace

std::optional<ListedSetting> FirstSettingNotListed(SettingGroup group, std::string_view reply) {
  if (group == SettingGroup::kPhoneBook) {
    for (int entry = 0; entry < static_cast<int>(std::tuple_size_v<PhoneBookTexts>); ++entry) {
      if (!HoldsWholeLine(reply, PhoneBookKey(entry)))
        return ListedSetting{&kPhoneBookNumber, entry};
    }
    return std::nullopt;
  }
  // The order of the array decides which setting is named: a kBod reply that ends after the
  // complete item (5) yields "add-link-threshold", though item (7) is missing too.
  for (const ListingLine& line : ListingLinesOf(group)) {
    if (!HoldsWholeLine(reply, line.key)) return ListedSetting{FindSetting(line.setting)};
  }
  return std::nullopt;
}

void ReadSettingGroup(SettingGroup group, AdapterSettings& s) {
  switch (group) {
    case SettingGroup::kOwnAddress:
      QueryOwnAddress(s.ownAddress, s.ownSubaddress);
      return;
    case SettingGroup::kIncoming:
      // The query keeps the discrimination it is given when the adapter names no mode.
      s.discrimination = -1;
      // A -1 that survives the query matches none of the words of "call-discrimination", so
      // ValueOf reports no value for it.
      QueryIncomingSettings(s.subaddressCheckOff, s.globalCheckOff, s.discrimination,
                            s.callerIdNotify);
      return;
    case SettingGroup::kCallback:
      s.callbackOn = QueryCallbackMode();
      return;
    case SettingGroup::kLineTimers:
      // Assigning through the base reference replaces the timers alone; the other members of `s`
      // keep their values.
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

// A set operation takes the operands of the whole group, so to change one setting, fill `s` with
// ReadSettingGroup first. Otherwise the defaults in `s` go out for its neighbours.
void WriteSettingGroup(SettingGroup group, const AdapterSettings& s) {
  switch (group) {
    case SettingGroup::kOwnAddress:
      SetOwnAddress(s.ownAddress, s.ownSubaddress);
      return;
    case SettingGroup::kIncoming:
      // A discrimination of -1 has no digit to send, so its line is skipped and the adapter keeps
      // its mode, while both check lines still go out.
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
