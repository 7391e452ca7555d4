// Signals from outside while the window runs and after it has failed. SDL
// turns SIGINT and SIGTERM into a quit event, which ends the program through
// shut-down; a hang-up (the session ending) does the same here. The
// fatal-error box runs a loop of its own that no quit event reaches, so while
// it shows the three end the program at once.
#pragma once

#include <signal.h>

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
  bool installed_ = false;
  struct sigaction saved_ {};
};

// From now on SIGINT, SIGTERM and SIGHUP end the process at once with
// `status`, running nothing else: for when all that is left is a report
// shown until the reader closes it. SDL shows its box from a process of its
// own, forked by the calling thread; the calling thread's children are sent
// SIGTERM first, so that no box outlives the program.
void EndAtOnceOnStopSignals(int status);

}  // namespace velmora::platform
