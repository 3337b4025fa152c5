#include "sim/listings.h"

namespace ta::sim {

namespace {

constexpr std::size_t kItemColumns = 25;

std::string OnOff(bool on) {
  return on ? "ON" : "OFF";
}
std::string Coded(bool on) {
  return on ? "ON(1)" : "OFF(0)";
}

std::string DiscriminationText(int mode) {
  switch (mode) {
    case 1:
      return "ON(1)";
    case 2:
      return "CALL BACK ONLY(2)";
    case 3:
      return "NORMAL ONLY(3)";
    default:
      return "OFF(0)";
  }
}

std::string CallerIdText(int mode) {
  switch (mode) {
    case 0:
      return "FORBID";
    case 1:
      return "PERMIT";
    default:
      return "SUBSCRIPTION";
  }
}

std::string ErModeText(int mode) {
  switch (mode) {
    case 0:
      return "FOLLOW ER";
    case 1:
      return "ON HOLD";
    default:
      return "IN CALL ONLY";
  }
}

// A marker and the text behind it ("\\" before a charge, "#" before a cause).
std::string Marked(char marker, const std::string& text) {
  std::string marked(1, marker);
  marked += text;
  return marked;
}

std::string SpeedText(std::int32_t speed) {
  return speed == kAnySpeed ? "AUTO" : std::to_string(speed) + "BPS";
}

}  // namespace

std::string ItemLine(std::string_view name, std::string_view value) {
  std::string line(name);
  if (line.size() < kItemColumns) line.append(kItemColumns - line.size(), ' ');
  line += "= ";
  line += value;
  return line;
}

std::string Listing(std::string_view heading, std::initializer_list<std::string> lines) {
  std::string text = "\r\n";
  text += heading;
  text += "\r\n";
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

std::string DataPortListing(const AdapterModel& model) {
  const DataPortSettings& d = model.dataPort;
  return Listing("DATA PORT INFORMATION",
                 {ItemLine("(1)PPP MODE", OnOff(d.pppMode)),
                  ItemLine("(2)DATA DISCRIMINATION", DiscriminationText(d.discrimination)),
                  ItemLine("(3)DATA PORT HLC", "NOT USED"),
                  ItemLine("(4)RECEIVE SPEED CHECK", OnOff(d.receiveSpeedCheck)),
                  ItemLine("(5)DATA GLOBAL CHECK", OnOff(d.globalCheck)),
                  ItemLine("(6)DATA SUBADDRESS CHECK", OnOff(d.subaddressCheck)),
                  ItemLine("(9)NOTHING TRANSFER TIME", std::to_string(d.noTrafficMinutes) + " MIN"),
                  ItemLine("(10)CALL BACK MODE", OnOff(d.callback)),
                  ItemLine("(11)MULTI LINK MODE", OnOff(d.multilink)),
                  ItemLine("(12)DATA ID NOTIFY", CallerIdText(d.callerIdNotify)),
                  ItemLine("(14)DATA TRANSFER TIME", std::to_string(d.dataTransferHours) + " H")});
}

std::string MultilinkListing(const AdapterModel& model) {
  const MultilinkSettings& m = model.multilinkSettings;
  return Listing(
      "MULTI LINK INFORMATION",
      {ItemLine("(1)MULTI LINK MODE", Coded(model.dataPort.multilink)),
       ItemLine("(3)THROUGHPUT BOD", Coded(m.throughputBod)),
       ItemLine("(4)LINK ADD DETECT TIME", std::to_string(m.linkAddDetectSeconds) + " SEC"),
       ItemLine("(5)LINK DEL DETECT TIME", std::to_string(m.linkDelDetectSeconds) + " SEC"),
       ItemLine("(6)LINK ADD THRESHOLD", std::to_string(m.linkAddThreshold) + "%"),
       ItemLine("(7)LINK DEL THRESHOLD", std::to_string(m.linkDelThreshold) + "%")});
}

std::string SystemListing(const AdapterModel& model) {
  return Listing(
      "SYSTEM INFORMATION NO.0",
      {ItemLine("DATA SPEED", "64000BPS"), ItemLine("DTE SPEED", SpeedText(model.speed)),
       ItemLine("ECHO STATUS", OnOff(model.echo)), ItemLine("ER MODE", ErModeText(model.erMode)),
       ItemLine("CD MODE", "FOLLOW CARRIER"), ItemLine("DR MODE", "ALWAYS ON"),
       ItemLine("ER STATUS", "ON"), ItemLine("DR STATUS", "ON"), ItemLine("CD STATUS", "OFF"),
       ItemLine("RS STATUS", "ON"), ItemLine("CS STATUS", "ON")});
}

std::string PhoneBookListing(const AdapterModel& model) {
  std::string text = "\r\nSTORE DIAL INFORMATION\r\n";
  for (int i = 0; i < kPhoneBookSize; ++i) {
    text += "\r\n" + std::to_string(i) + "=";
    text += AddressText(model.phoneBook[static_cast<std::size_t>(i)], model.separator);
  }
  return text + "\r\n";
}

}  // namespace ta::sim
