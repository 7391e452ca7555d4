#include "platform/sdl/display_wait_bound.h"

#include <cstdlib>
#include <system_error>

#include "platform/process.h"

namespace velmora::platform {

DisplayWaitBound::DisplayWaitBound(std::chrono::milliseconds bound) {
  try {
    watch_ = std::thread([this, bound] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, bound, [this] { return left_; })) return;
      WriteFatalLine(kNoAnswer);
      std::_Exit(1);
    });
  } catch (const std::system_error&) {
    // No thread to be had, as when memory has run out on the way to a fatal
    // error's report. This scope is most often left from a destructor, where
    // the exception would end the program with a signal.
    StartTimer(bound);
    timed_ = true;
  }
}

DisplayWaitBound::~DisplayWaitBound() {
  if (timed_) {
    StopTimer();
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
