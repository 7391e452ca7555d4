// The display-wait bound's timer on Windows, for when no watching thread can
// be had: a timer of the system's thread pool, whose threads may already be
// running. A scope no timer can be had for goes unbounded.
#include <windows.h>

#include <cstdlib>

#include "platform/process.h"
#include "platform/sdl/display_wait_bound.h"

namespace velmora::platform {

namespace {

VOID CALLBACK EndOnTimer(PVOID /*parameter*/, BOOLEAN /*timedOut*/) {
  WriteFatalLine(DisplayWaitBound::kNoAnswer);
  std::_Exit(1);
}

}  // namespace

void DisplayWaitBound::StartTimer(std::chrono::milliseconds bound) {
  HANDLE timer = nullptr;
  if (CreateTimerQueueTimer(&timer, nullptr, EndOnTimer, nullptr, static_cast<DWORD>(bound.count()), 0,
                            WT_EXECUTEONLYONCE)) {
    timer_ = timer;
  }
}

void DisplayWaitBound::StopTimer() {
  // Waits for a callback under way, which ends the process anyway.
  if (timer_) DeleteTimerQueueTimer(nullptr, static_cast<HANDLE>(timer_), INVALID_HANDLE_VALUE);
}

}  // namespace velmora::platform
