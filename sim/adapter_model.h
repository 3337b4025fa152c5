// Everything the simulated adapter remembers: settings, phone book, call
// records, firmware version and the line speed it answers at.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ta::sim {

// An ISDN number and its subaddress, both empty when nothing is stored.
struct Address {
  std::string number;
  std::string subaddress;

  bool Empty() const { return number.empty() && subaddress.empty(); }
  bool operator==(const Address&) const = default;
};

// Items of the "AT$N" data port listing.
struct DataPortSettings {
  bool pppMode = true;             // (1)
  int discrimination = 0;          // (2) 0 off, 1 on, 2 callback only, 3 normal only
  bool receiveSpeedCheck = false;  // (4)
  bool globalCheck = true;         // (5)
  bool subaddressCheck = true;     // (6)
  int noTrafficMinutes = 0;        // (9) 0: no monitoring
  bool callback = false;           // (10)
  bool multilink = true;           // (11), also (1) of the multilink listing
  int callerIdNotify = 1;          // (12) 0 forbid, 1 permit, 2 left to the subscription
  int dataTransferHours = 0;       // (14) 0: never forced off

  bool operator==(const DataPortSettings&) const = default;
};

// Items of the "AT$M" multilink listing.
// Item (1), the multilink mode, is the data port's item (11).
struct MultilinkSettings {
  bool throughputBod = false;     // (3)
  int linkAddDetectSeconds = 20;  // (4)
  int linkDelDetectSeconds = 30;  // (5)
  int linkAddThreshold = 80;      // (6) percent
  int linkDelThreshold = 20;      // (7) percent

  bool operator==(const MultilinkSettings&) const = default;
};

// What the adapter keeps about its data port's calls.
struct CallRecords {
  std::string lastCharge;   // yen, as printed
  std::string totalCharge;  // cumulative, yen
  int lastCause = 16;       // Q.850 cause of the last disconnection
  Address lastCalled;       // the number the last caller dialled
  Address lastCalling;      // the last caller's own number
  Address lastDialled;      // the last number dialled from the data port

  bool operator==(const CallRecords&) const = default;
};

inline constexpr int kPhoneBookSize = 10;
// A subaddress separator is one printable character other than the space.
inline constexpr bool PrintableSeparator(char c) {
  return c > ' ' && c <= '~';
}
// Speed 0 stands for "answers at any speed".
inline constexpr std::int32_t kAnySpeed = 0;

struct AdapterModel {
  std::string firmwareVersion;
  char separator = '/';
  std::int32_t speed = 230400;
  bool echo = true;
  bool quiet = false;   // Q1: no result codes
  bool verbose = true;  // V1: result words, V0: digits
  int erMode = 0;       // 0 follows ER, 1 ER on hold, 2 watched in a call only
  DataPortSettings dataPort;
  MultilinkSettings multilinkSettings;
  CallRecords calls;
  Address ownAddress;
  std::array<Address, kPhoneBookSize> phoneBook;

  // An adapter as it leaves the factory.
  static AdapterModel FactoryDefaults();
  // "ATZ1": factory settings again, but the phone book, the own address, the
  // call records, the firmware and the line speed stay.
  void RestoreFactorySettings();

  bool operator==(const AdapterModel&) const = default;
};

}  // namespace ta::sim
