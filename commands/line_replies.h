// Cutting the line timers, the multilink (BOD) settings and the ER mode out of
// "AT$N", "AT$M" and "AT\S0" listings, and the rules between the adapter's
// seconds and percentages and the dialogs' step indexes.
//
//   AT$M\r                                   AT\S0\r
//   MULTI LINK INFORMATION                   SYSTEM INFORMATION NO.0
//
//   (1)MULTI LINK MODE       = ON(1)         DATA SPEED               = 64000BPS
//   (3)THROUGHPUT BOD        = OFF(0)        ER MODE                  = FOLLOW ER
//   (4)LINK ADD DETECT TIME  = 20 SEC        ...
//   (5)LINK DEL DETECT TIME  = 30 SEC
//   (6)LINK ADD THRESHOLD    = 80%           OK
//   (7)LINK DEL THRESHOLD    = 20%
//
//   OK
// (each line starts with CR LF; the timers are items (9) "0 MIN" and (14) "0 H" of "AT$N")
#pragma once

#include <cstdint>
#include <string>

namespace ta {

struct LineTimers {
  std::int32_t noTrafficMinutes = 0;
  std::int32_t dataTransferHours = 0;
  bool operator==(const LineTimers&) const = default;
};

struct BodSettings {
  std::int32_t bodOn = 0;
  std::int32_t linkAddTimeIndex = 0;
  std::int32_t linkDelTimeIndex = 0;
  std::int32_t linkAddThresholdIndex = 0;
  std::int32_t linkDelThresholdIndex = 0;
  bool operator==(const BodSettings&) const = default;
};

// The keys the items are found by.
inline constexpr char kNoTrafficTimeKey[] = "NOTHING TRANSFER TIME";
inline constexpr char kDataTransferTimeKey[] = "DATA TRANSFER TIME";
inline constexpr char kThroughputBodKey[] = "THROUGHPUT BOD";
inline constexpr char kLinkAddDetectKey[] = "LINK ADD DETECT TIME";
// The ")" ties the key to the numbered item, so no other text can match it.
inline constexpr char kLinkDelDetectKey[] = ")LINK DEL DETECT TIME";
inline constexpr char kLinkAddThresholdKey[] = "LINK ADD THRESHOLD";
inline constexpr char kLinkDelThresholdKey[] = "LINK DEL THRESHOLD";
inline constexpr char kErModeKey[] = "ER MODE";

LineTimers LineTimersFromListing(const std::string& listing);
BodSettings BodSettingsFromListing(const std::string& listing);
// 0 for "FOLLOW ER", 1 for "ON HOLD", 2 otherwise.
std::int32_t ErModeFromListing(const std::string& listing);

// Step index <-> adapter value. Index from value truncates toward zero; values
// outside the dialogs' ranges pass through unchanged (and cannot overflow).
std::int32_t DetectTimeIndex(std::int32_t seconds);    // (s - 10) / 10
std::int64_t DetectTimeSeconds(std::int32_t index);    // 10 i + 10
std::int32_t AddThresholdIndex(std::int32_t percent);  // (p - 60) / 10
std::int64_t AddThresholdPercent(std::int32_t index);  // 10 i + 60
std::int32_t DelThresholdIndex(std::int32_t percent);  // (p - 10) / 10
std::int64_t DelThresholdPercent(std::int32_t index);  // 10 i + 10

}  // namespace ta
