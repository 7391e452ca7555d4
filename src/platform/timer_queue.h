// Timer scheduling as pure policy: the hosts feed it the time, so tests drive
// it with a manual clock and the real event loop knows exactly how long to sleep.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::platform {

using Millis = std::int64_t;
using TimerId = int;

class TimerQueue {
 public:
  TimerId Add(Millis intervalMs, bool enabled, Millis now);

  // Enabling a disabled timer schedules its first tick one interval later;
  // enabling an enabled one changes nothing.
  void SetEnabled(TimerId id, bool enabled, Millis now);
  bool Enabled(TimerId id) const { return timers_.at(static_cast<std::size_t>(id)).enabled; }
  Millis IntervalMs(TimerId id) const { return timers_.at(static_cast<std::size_t>(id)).intervalMs; }

  // Restarts the count of every enabled timer from `now`, for the moment the
  // window first shows: ticks count from then, not from when it was built.
  void RestartAll(Millis now);

  // The earliest due time of any enabled timer.
  std::optional<Millis> NextDue() const;

  // The enabled timer that is due earliest, if it is due by `now`; it is
  // rescheduled one interval on. A timer that fell behind ticks once and picks
  // up from `now` rather than firing a burst of missed ticks.
  std::optional<TimerId> PopDue(Millis now);

 private:
  struct Timer {
    Millis intervalMs;
    bool enabled;
    Millis due;
  };
  // Indexed by TimerId; ties between timers due at once go in creation order,
  // the order of this vector.
  std::vector<Timer> timers_;
};

}  // namespace velmora::platform
