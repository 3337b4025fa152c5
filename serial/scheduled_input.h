// Bytes that become readable at set times of a ManualClock: the receive side
// of the stand-in devices that tests and the in-process simulator use.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "serial/clock.h"

namespace ta {

class ScheduledInput {
 public:
  explicit ScheduledInput(std::shared_ptr<ManualClock> clock) : clock_(std::move(clock)) {}

  // Bytes arriving at `atMs`, after everything due at or before that time.
  void Add(std::string bytes, std::int64_t atMs);
  void Clear() { pending_.clear(); }

  bool Empty() const { return pending_.empty(); }
  // Bytes that have arrived by now, and all bytes still to be read.
  std::size_t Ready() const;
  std::size_t Total() const;

  // Takes up to `size` bytes that have arrived.
  std::size_t Read(char* buffer, std::size_t size);
  // Moves the clock on to the next arrival, or by `timeout` when none comes
  // sooner; true when bytes are ready.
  bool Wait(std::chrono::milliseconds timeout);

 private:
  struct Arrival {
    std::int64_t atMs;
    std::string bytes;
  };

  std::shared_ptr<ManualClock> clock_;
  std::deque<Arrival> pending_;  // in time order
};

}  // namespace ta
