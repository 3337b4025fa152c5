/*
 * Moves through tick numbers in order, jumping past those already due.
 */
#include "firmware/tick_schedule.h"

namespace ta {

std::chrono::milliseconds TickSchedule::NextDelay(Clock::time_point now) {
  Clock::time_point due = start_ + period_ * next_;
  if (due <= now) {
    // With a 100 ms period, 250 ms after the start: 250 / 100 + 1 is tick 3, due at 300.
    next_ = (now - start_) / period_ + 1;
    due = start_ + period_ * next_;
  }
  ++next_;
  return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}

}  // namespace ta
