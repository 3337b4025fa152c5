/*
 * Turns settings, call records and addresses from the model into the reply text of the listing
 * commands. The functions only read the model passed in and keep nothing between calls. Values are
 * rendered first (ValueText for table settings, AddressText for addresses, Marked for prefixed
 * text), named items are padded by ItemLine, and Listing adds the frame.
 */
#include "sim/listings.h"

#include <algorithm>

namespace ta::sim {

namespace {

constexpr std::size_t kItemColumns = 25;

// The value of `setting` as its listing line shows it.
std::string ValueText(const Setting& setting, const AdapterModel& model) {
  const ListingItem& item = setting.item;
  // A fixed line has no field, so its `get` is null and must not be called; kFixed ignores the 0
  // used instead.
  const int value = setting.field.Present() ? setting.field.get(model) : 0;
  switch (item.form) {
    case TextForm::kFixed:
      return std::string(item.text);
    case TextForm::kOnOff:
      return value != 0 ? "ON" : "OFF";
    case TextForm::kCoded:
      return value != 0 ? "ON(1)" : "OFF(0)";
    case TextForm::kNumber:
      return std::to_string(value) + std::string(item.text);
    case TextForm::kWords: {
      // The value is the index, so a row of this form needs at least one word. With three words
      // `last` is 2, and a 5 shows the third.
      const int last = static_cast<int>(item.words.size()) - 1;
      return std::string(item.words[static_cast<std::size_t>(std::clamp(value, 0, last))]);
    }
    case TextForm::kLineSpeed:
      return value == kAnySpeed ? "AUTO" : std::to_string(value) + "BPS";
  }
  return {};
}

// By ListingId.
constexpr std::string_view kHeadings[] = {"", "DATA PORT INFORMATION", "MULTI LINK INFORMATION",
                                          "SYSTEM INFORMATION NO.0"};

// A marker and the text behind it ("\\" before a charge, "#" before a cause).
std::string Marked(char marker, const std::string& text) {
  std::string marked(1, marker);
  marked += text;
  return marked;
}

}  // namespace

std::string ItemLine(std::string_view name, std::string_view value) {
  std::string line(name);
  // The sizes are unsigned: without this test a name over 25 characters would ask for a huge pad.
  // "CHARGE" gets 19 spaces.
  if (line.size() < kItemColumns) line.append(kItemColumns - line.size(), ' ');
  line += "= ";
  line += value;
  return line;
}

std::string Listing(std::string_view heading, const std::vector<std::string>& lines) {
  std::string text = "\r\n";
  text += heading;
  text += "\r\n";
  // Each line brings its own leading CR LF; the first one makes the blank line under the heading.
  for (const std::string& line : lines) {
    text += "\r\n";
    text += line;
  }
  text += "\r\n";
  return text;
}

std::string AddressText(const Address& address, char separator) {
  if (address.Empty()) return "BUFFER EMPTY";
  std::string text = address.number;
  // Number and subaddress are stored apart, so an address prints with the separator passed now,
  // whatever it was typed with: "123" and "4" give "123/4" under '/'.
  if (!address.subaddress.empty()) {
    text += separator;
    text += address.subaddress;
  }
  return text;
}

std::string SeparatorListing(const AdapterModel& model) {
  return Listing("SEPARATOR INFORMATION",
                 {ItemLine("(1)CSD SUBADDRESS", Marked('\'', std::string(1, model.separator)))});
}

std::string LastCallListing(const AdapterModel& model) {
  return Listing("DATA PORT CAUSE INFORMATION",
                 {ItemLine("CHARGE", Marked('\\', model.calls.lastCharge)),
                  ItemLine("CAUSE", Marked('#', std::to_string(model.calls.lastCause)))});
}

std::string TotalChargeListing(const AdapterModel& model) {
  return Listing("TOTAL CHARGE INFORMATION",
                 {ItemLine("DATA PORT", Marked('\\', model.calls.totalCharge))});
}

std::string LastDialListing(const AdapterModel& model) {
  return Listing("LAST DIAL INFORMATION",
                 {ItemLine("DATA PORT", AddressText(model.calls.lastDialled, model.separator))});
}

std::string LastReceiveListing(const AdapterModel& model) {
  return Listing(
      "RECEIVE INFORMATION",
      {ItemLine("RECEIVE CALLED PARTY", AddressText(model.calls.lastCalled, model.separator)),
       ItemLine("RECEIVE CALLING PARTY", AddressText(model.calls.lastCalling, model.separator))});
}

std::string OwnAddressListing(const AdapterModel& model) {
  return Listing("DATA PORT SELF ADDRESS INFORMATION",
                 {AddressText(model.ownAddress, model.separator)});
}

std::string SettingsListing(const AdapterModel& model, ListingId listing) {
  std::vector<std::string> lines;
  for (const Setting& setting : Settings()) {
    // Table order becomes line order. kNone would gather the rows that belong to no listing, under
    // an empty heading.
    if (setting.item.listing == listing) {
      lines.push_back(ItemLine(setting.item.label, ValueText(setting, model)));
    }
  }
  return Listing(kHeadings[static_cast<std::size_t>(listing)], lines);
}

std::string PhoneBookListing(const AdapterModel& model) {
  std::string text = "\r\nSTORE DIAL INFORMATION\r\n";
  // Slots count from 0, and empty ones are printed too, as "3=BUFFER EMPTY".
  for (int i = 0; i < kPhoneBookSize; ++i) {
    text += "\r\n" + std::to_string(i) + "=";
    text += AddressText(model.phoneBook[static_cast<std::size_t>(i)], model.separator);
  }
  return text + "\r\n";
}

}  // namespace ta::sim
