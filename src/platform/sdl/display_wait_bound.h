// A bound on waiting for the display server while the window is given back.
// SDL waits there for the server's answers, and a server that stops answering
// (stopped, hung, or itself waiting on a window manager that is) would hold
// the program for ever, with its single-instance lock and its music. A
// process still inside such a scope after the bound ends with one line and
// status 1.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora::platform {

class DisplayWaitBound {
 public:
  explicit DisplayWaitBound(std::chrono::milliseconds bound = kDefault);
  ~DisplayWaitBound();
  DisplayWaitBound(const DisplayWaitBound&) = delete;
  DisplayWaitBound& operator=(const DisplayWaitBound&) = delete;

  // Long enough for a server that is only slow.
  static constexpr std::chrono::milliseconds kDefault{3000};
  // The line it ends the process with.
  static constexpr char kNoAnswer[] = "the display did not answer while the window was given back";

 private:
  // Without a thread, the bound is kept by the system's timer instead
  // (display_wait_timer*.cpp): SIGALRM, its handler ours meanwhile, or on
  // Windows a timer of the system's thread pool.
  void StartTimer(std::chrono::milliseconds bound);
  void StopTimer();

  std::mutex mutex_;
  std::condition_variable done_;
  bool left_ = false;
  std::thread watch_;
  bool timed_ = false;
#ifdef _WIN32
  void* timer_ = nullptr;
#else
  struct sigaction previousAlarm_ {};
#endif
};

}  // namespace velmora::platform
