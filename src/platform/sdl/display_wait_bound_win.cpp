// The bound on waiting for the display on Windows: a watching thread, as on
// Linux; where none can be started, a timer of the system's thread pool,
// whose threads may already be running.
#include <windows.h>

#include <cstdlib>
#include <system_error>

#include "platform/process.h"
#include "platform/sdl/display_wait_bound.h"

namespace velmora::platform {

namespace {

constexpr char kNoAnswer[] = "the display did not answer while the window was given back";

VOID CALLBACK EndOnTimer(PVOID /*parameter*/, BOOLEAN /*timedOut*/) {
  WriteFatalLine(kNoAnswer);
  std::_Exit(1);
}

}  // namespace

DisplayWaitBound::DisplayWaitBound(std::chrono::milliseconds bound) {
  try {
    watch_ = std::thread([this, bound] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, bound, [this] { return left_; })) return;
      WriteFatalLine(kNoAnswer);
      std::_Exit(1);
    });
  } catch (const std::system_error&) {
    // Left most often from a destructor, where the exception would end the
    // program: a scope no timer can be had for goes unbounded.
    HANDLE timer = nullptr;
    if (CreateTimerQueueTimer(&timer, nullptr, EndOnTimer, nullptr, static_cast<DWORD>(bound.count()), 0,
                              WT_EXECUTEONLYONCE)) {
      timer_ = timer;
    }
    timed_ = true;
  }
}

DisplayWaitBound::~DisplayWaitBound() {
  if (timed_) {
    // Waits for a callback under way, which ends the process anyway.
    if (timer_) DeleteTimerQueueTimer(nullptr, static_cast<HANDLE>(timer_), INVALID_HANDLE_VALUE);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    left_ = true;
  }
  done_.notify_all();
  watch_.join();
}

}  // namespace velmora::platform
