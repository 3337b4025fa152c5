// The transfer timer's grid: late ticks do not shift the later ones.
#include <gtest/gtest.h>

#include "firmware/tick_schedule.h"

namespace ta {
namespace {

using std::chrono::milliseconds;
using Clock = TickSchedule::Clock;

TEST(TickSchedule, KeepsToTheGridFromItsStart) {
  const Clock::time_point start{};
  TickSchedule schedule(start, milliseconds(100));
  struct Case {
    int nowMs;        // when the previous tick's handler asks for the next one
    int expectDelay;  // until the next tick still ahead
  };
  const Case cases[] = {
      {0, 100},    // tick 1 due at 100
      {100, 100},  // on time: tick 2 at 200
      {207, 93},   // tick 2 ran 7 ms late: tick 3 still at 300
      {300, 100},  // tick 4 at 400
      {401, 99},   // tick 5 at 500
      {650, 50},   // tick 6 missed while busy: dropped, tick 7 at 700
      {700, 100},  //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nowMs);
    EXPECT_EQ(schedule.NextDelay(start + milliseconds(c.nowMs)), milliseconds(c.expectDelay));
  }
}

TEST(TickSchedule, LatenessDoesNotAddUpOverATransfer) {
  const Clock::time_point start{};
  TickSchedule schedule(start, milliseconds(100));
  Clock::time_point now = start;
  for (int tick = 1; tick <= 297; ++tick) {
    // Every handler runs 30 ms late and takes a further 5 ms.
    now += schedule.NextDelay(now) + milliseconds(35);
  }
  EXPECT_EQ(now - start, milliseconds(297 * 100 + 35));
}

TEST(TickSchedule, NeverEarly) {
  const Clock::time_point start{};
  TickSchedule schedule(start, milliseconds(100));
  EXPECT_EQ(schedule.NextDelay(start + std::chrono::microseconds(99'500)), milliseconds(1));
}

}  // namespace
}  // namespace ta
