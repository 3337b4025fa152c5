// Measuring the link's waits in fault tests: each command line's wait taken
// from the in-process device's write record, and the longest wait seen
// against its limit, reported with the test's output.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "sim/simulated_serial_device.h"

namespace ta::test {

// Wall-clock milliseconds that `step` takes.
template <typename Step>
std::int64_t WallMs(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// One command line and how long the wait after it lasted.
struct LineWait {
  std::string line;
  std::int64_t ms = 0;
  std::uint32_t limitSeconds = 0;
};

// The limit the programs give the wait after `line`: 1 s for the identification.
inline std::uint32_t LimitAfter(const std::string& line) {
  return line.starts_with("ATE1Q0V1I4") ? 1 : 3;
}

// For each command line written (its last piece ends in CR): the time from
// that piece to the next write, or to `endMs` for the last line.
inline std::vector<LineWait> LineWaits(
    const std::vector<sim::SimulatedSerialDevice::WriteRecord>& writes, std::int64_t endMs) {
  std::vector<LineWait> waits;
  std::string line;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    line += writes[i].bytes;
    if (!line.ends_with('\r')) continue;
    const std::int64_t until = i + 1 < writes.size() ? writes[i + 1].atMs : endMs;
    waits.push_back({line, until - writes[i].atMs, LimitAfter(line)});
    line.clear();
  }
  return waits;
}

// The longest wait of a test against its limit, printed when the test ends.
class LongestWait {
 public:
  explicit LongestWait(std::string what) : what_(std::move(what)) {}
  ~LongestWait() {
    if (longestMs_ < 0) return;
    std::cout << "[ waits    ] " << what_ << ": longest " << longestMs_ << " ms against a limit of "
              << limitSeconds_ << " s\n";
    ::testing::Test::RecordProperty("longest_wait_ms", std::to_string(longestMs_));
    ::testing::Test::RecordProperty("its_limit_s", std::to_string(limitSeconds_));
  }
  LongestWait(const LongestWait&) = delete;
  LongestWait& operator=(const LongestWait&) = delete;

  // Notes one wait and checks it against the rule: at most its limit plus one
  // second. Waits measured on the wall clock get `slackMs` for the scheduler.
  void Note(std::int64_t ms, std::uint32_t limitSeconds, const std::string& context = {},
            std::int64_t slackMs = 0) {
    EXPECT_LE(ms, (std::int64_t{limitSeconds} + 1) * 1000 + slackMs) << context;
    // Longest relative to its own limit, so a 2 s wait of a 1 s limit outranks 3.5 s of 3 s.
    if (longestMs_ < 0 ||
        ms - std::int64_t{limitSeconds} * 1000 > longestMs_ - std::int64_t{limitSeconds_} * 1000) {
      longestMs_ = ms;
      limitSeconds_ = limitSeconds;
    }
  }
  void Note(const LineWait& wait, const std::string& context = {}) {
    Note(wait.ms, wait.limitSeconds, context + " after " + Printable(wait.line));
  }

  static std::string Printable(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '|');
    return text;
  }

 private:
  std::string what_;
  std::int64_t longestMs_ = -1;
  std::uint32_t limitSeconds_ = 0;
};

}  // namespace ta::test
