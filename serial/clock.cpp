/*
 * Derives seconds, the time to the next second and milliseconds from one steady clock reading
 * function, so their second boundaries agree.
 */
#include "serial/clock.h"

namespace ta {

namespace {
std::chrono::milliseconds Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}
}  // namespace

std::uint32_t SystemClock::Seconds() {
  return static_cast<std::uint32_t>(Now().count() / 1000);
}

std::chrono::milliseconds SystemClock::ToNextSecond() {
  // At 12300 ms this gives 700; on an exact second it gives 1000, not 0.
  return std::chrono::milliseconds(1000 - Now().count() % 1000);
}

std::int64_t SystemClock::Milliseconds() {
  return Now().count();
}

}  // namespace ta
