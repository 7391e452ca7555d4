#include "platform/sdl/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

namespace velmora::platform {

namespace {

volatile sig_atomic_t endStatus = 1;
// The list of the calling thread's children, as the kernel keeps it: found
// before the handlers go in, so that they only open and read.
char childrenPath[64];

// Calls SIGTERM's handler on this same thread, as if the signal had been that.
void ForwardToTerminate(int) { raise(SIGTERM); }

// Only calls that are safe in a handler: open, read, kill, _exit.
void EndNow(int) {
  const int fd = open(childrenPath, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char list[512];
    const ssize_t n = read(fd, list, sizeof list);
    close(fd);
    pid_t child = 0;
    for (ssize_t i = 0; i <= n; ++i) {
      if (i < n && list[i] >= '0' && list[i] <= '9') {
        child = child * 10 + (list[i] - '0');
      } else {
        if (child > 0) kill(child, SIGTERM);
        child = 0;
      }
    }
  }
  _exit(endStatus);
}

}  // namespace

HangUpAsTerminate::HangUpAsTerminate() {
  struct sigaction term {};
  if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) return;
  if (sigaction(SIGHUP, nullptr, &saved_) != 0 || saved_.sa_handler == SIG_IGN) return;
  struct sigaction forward {};
  forward.sa_handler = ForwardToTerminate;
  sigemptyset(&forward.sa_mask);
  installed_ = sigaction(SIGHUP, &forward, nullptr) == 0;
}

HangUpAsTerminate::~HangUpAsTerminate() {
  if (installed_) sigaction(SIGHUP, &saved_, nullptr);
}

void EndAtOnceOnStopSignals(int status) {
  endStatus = status;
  std::snprintf(childrenPath, sizeof childrenPath, "/proc/self/task/%d/children", static_cast<int>(gettid()));
  struct sigaction end {};
  end.sa_handler = EndNow;
  sigemptyset(&end.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(sig, &end, nullptr);
    sigaddset(&stops, sig);
  }
  pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

}  // namespace velmora::platform
