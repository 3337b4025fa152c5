// When the next tick of a fixed-period timer is due. Tick k is due at
// start + k * period, so a tick that runs late does not push the later ones
// back; ticks missed while the thread was busy are dropped, not bunched.
#pragma once

#include <chrono>
#include <cstdint>

namespace ta {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  TickSchedule(Clock::time_point start, std::chrono::milliseconds period)
      : start_(start), period_(period) {}

  // Time from `now` to the next tick still ahead of it (whole milliseconds,
  // rounded up so that a tick never comes early), and counts that tick as taken.
  std::chrono::milliseconds NextDelay(Clock::time_point now);

 private:
  Clock::time_point start_;
  std::chrono::milliseconds period_;
  std::int64_t next_ = 1;
};

}  // namespace ta
