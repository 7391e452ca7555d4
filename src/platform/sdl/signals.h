// Signals from outside while the window runs and after it has failed. SDL
// turns SIGINT and SIGTERM into a quit event, which ends the program through
// shut-down; a hang-up (the session ending) does the same here. The
// fatal-error box runs a loop of its own that no quit event reaches, so while
// it shows the three end the program at once.
//
// On Windows the same ends come from a console's Ctrl+C and Ctrl+Break, the
// console window closing, and the session ending (log-off, shut-down): each
// becomes a quit event while the window runs, and ends the program at once
// while the box shows.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

namespace velmora::platform {

// From construction, SIGHUP goes the way SIGTERM goes, for as long as SIGTERM
// has a handler (SDL's, once its events subsystem runs); a hang-up that is
// ignored already, as under nohup, stays ignored. The destructor puts back
// what was there.
class HangUpAsTerminate {
 public:
  HangUpAsTerminate();
  ~HangUpAsTerminate();
  HangUpAsTerminate(const HangUpAsTerminate&) = delete;
  HangUpAsTerminate& operator=(const HangUpAsTerminate&) = delete;

 private:
#ifdef _WIN32
  void* sessionWindow_ = nullptr;  // the hidden window the session's end is told to
#else
  bool installed_ = false;
  struct sigaction saved_ {};
#endif
};

// From now on SIGINT, SIGTERM and SIGHUP end the process at once with
// `status`, running nothing else: for when all that is left is a report
// shown until the reader closes it. SDL shows its box from a process of its
// own, forked by the calling thread; the calling thread's children are sent
// SIGTERM first, so that no box outlives the program.
void EndAtOnceOnStopSignals(int status);

}  // namespace velmora::platform
