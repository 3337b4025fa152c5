#include "serial/clock.h"

#include <time.h>

namespace ta {

namespace {
timespec Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts;
}
}  // namespace

std::uint32_t SystemClock::Seconds() {
  return static_cast<std::uint32_t>(Now().tv_sec);
}

std::chrono::milliseconds SystemClock::ToNextSecond() {
  const long leftNs = 1'000'000'000L - Now().tv_nsec;
  return std::chrono::milliseconds(leftNs / 1'000'000 + 1);
}

std::int64_t SystemClock::Milliseconds() {
  const timespec now = Now();
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace ta
