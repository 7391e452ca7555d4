// The display-wait bound's timer on POSIX systems, for when no watching
// thread can be had: the kernel's interval timer and SIGALRM.
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/sdl/display_wait_bound.h"

namespace velmora::platform {

namespace {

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

void DisplayWaitBound::StartTimer(std::chrono::milliseconds bound) {
  struct sigaction action {};
  action.sa_handler = EndOnTimer;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &previousAlarm_);
  const itimerval timer = After(bound);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void DisplayWaitBound::StopTimer() {
  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previousAlarm_, nullptr);
}

}  // namespace velmora::platform
