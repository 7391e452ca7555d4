#include "platform/sdl/display_wait_bound.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/process.h"

namespace velmora::platform {

namespace {

constexpr char kNoAnswer[] = "the display did not answer while the window was given back";

extern "C" void EndOnTimer(int /*signal*/) {
  // Only what a signal handler may call.
  constexpr char kLine[] = "velmora: the display did not answer while the window was given back\n";
  (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(1);
}

itimerval After(std::chrono::milliseconds bound) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(bound.count() / 1000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(bound.count() % 1000 * 1000);
  return timer;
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
    // No thread to be had, as when memory has run out on the way to a fatal
    // error's report: the kernel's timer keeps the bound instead. This scope
    // is most often left from a destructor, where the exception would end the
    // program with a signal.
    struct sigaction action {};
    action.sa_handler = EndOnTimer;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previousAlarm_);
    const itimerval timer = After(bound);
    setitimer(ITIMER_REAL, &timer, nullptr);
    timed_ = true;
  }
}

DisplayWaitBound::~DisplayWaitBound() {
  if (timed_) {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previousAlarm_, nullptr);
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
