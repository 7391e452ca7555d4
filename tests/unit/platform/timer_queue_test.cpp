#include "platform/timer_queue.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

TEST(TimerQueue, FirstTickComesOneIntervalAfterEnablingAndReEnablingChangesNothing) {
  TimerQueue q;
  const TimerId t = q.Add(50, false, 0);
  EXPECT_FALSE(q.NextDue());
  q.SetEnabled(t, true, 10);
  EXPECT_EQ(q.NextDue(), 60);
  q.SetEnabled(t, true, 40);
  EXPECT_EQ(q.NextDue(), 60);
  EXPECT_FALSE(q.PopDue(59));
  EXPECT_EQ(q.PopDue(60), t);
  EXPECT_EQ(q.NextDue(), 110);
}

TEST(TimerQueue, LateTimerTicksOnceAndDoesNotQueueMissedTicks) {
  TimerQueue q;
  const TimerId t = q.Add(50, true, 0);
  EXPECT_EQ(q.PopDue(500), t);
  EXPECT_FALSE(q.PopDue(500));
  EXPECT_EQ(q.NextDue(), 550);
}

TEST(TimerQueue, DueTicksOfSeveralTimersRunInDueOrder) {
  TimerQueue q;
  const TimerId slow = q.Add(80, true, 0);
  const TimerId fast = q.Add(50, true, 0);
  // Each tick is taken at its own due time, as the hosts do.
  const std::pair<Millis, TimerId> expected[] = {{50, fast},  {80, slow},  {100, fast},
                                                 {150, fast}, {160, slow}, {200, fast}};
  for (const auto& [due, timer] : expected) {
    EXPECT_EQ(q.NextDue(), due);
    EXPECT_EQ(q.PopDue(due), timer);
  }
  q.SetEnabled(fast, false, 200);
  EXPECT_EQ(q.NextDue(), 240);
}

}  // namespace
}  // namespace velmora::platform
