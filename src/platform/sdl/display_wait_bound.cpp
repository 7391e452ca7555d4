#include "platform/sdl/display_wait_bound.h"

#include <cstdlib>

#include "platform/process.h"

namespace velmora::platform {

DisplayWaitBound::DisplayWaitBound(std::chrono::milliseconds bound) {
  watch_ = std::thread([this, bound] {
    std::unique_lock lock(mutex_);
    if (done_.wait_for(lock, bound, [this] { return left_; })) return;
    WriteFatalLine("the display did not answer while the window was given back");
    std::_Exit(1);
  });
}

DisplayWaitBound::~DisplayWaitBound() {
  {
    const std::lock_guard lock(mutex_);
    left_ = true;
  }
  done_.notify_all();
  watch_.join();
}

}  // namespace velmora::platform
