#include "platform/timer_queue.h"

namespace velmora::platform {

TimerId TimerQueue::Add(Millis intervalMs, bool enabled, Millis now) {
  timers_.push_back(Timer{intervalMs, enabled, now + intervalMs});
  return static_cast<TimerId>(timers_.size() - 1);
}

void TimerQueue::SetEnabled(TimerId id, bool enabled, Millis now) {
  Timer& t = timers_.at(static_cast<std::size_t>(id));
  if (enabled && !t.enabled) t.due = now + t.intervalMs;
  t.enabled = enabled;
}

void TimerQueue::RestartAll(Millis now) {
  for (Timer& t : timers_) {
    if (t.enabled) t.due = now + t.intervalMs;
  }
}

std::optional<Millis> TimerQueue::NextDue() const {
  std::optional<Millis> next;
  for (const Timer& t : timers_) {
    if (t.enabled && (!next || t.due < *next)) next = t.due;
  }
  return next;
}

std::optional<TimerId> TimerQueue::PopDue(Millis now) {
  Timer* best = nullptr;
  for (Timer& t : timers_) {
    if (t.enabled && t.due <= now && (!best || t.due < best->due)) best = &t;
  }
  if (!best) return std::nullopt;
  best->due += best->intervalMs;
  if (best->due <= now) best->due = now + best->intervalMs;
  return static_cast<TimerId>(best - timers_.data());
}

}  // namespace velmora::platform
