#include "platform/sdl/signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <initializer_list>

namespace velmora::platform {
namespace {

volatile sig_atomic_t terminateSeen = 0;

// SDL's own handler does no more than note the signal for its event loop.
void NoteTerminate(int) { terminateSeen = 1; }

void InstallTerminateHandler() {
  struct sigaction note {};
  note.sa_handler = NoteTerminate;
  sigemptyset(&note.sa_mask);
  sigaction(SIGTERM, &note, nullptr);
}

// Each in a child of its own: the dispositions are the process's.
TEST(SignalsDeathTest, AHangUpGoesWhereSigtermGoesAndBackAfterwards) {
  EXPECT_EXIT(
      {
        InstallTerminateHandler();
        {
          const HangUpAsTerminate hangUp;
          raise(SIGHUP);
          if (terminateSeen != 1) _exit(2);
        }
        signal(SIGTERM, SIG_DFL);
        raise(SIGHUP);  // the default again: ends the child
        _exit(3);
      },
      testing::KilledBySignal(SIGHUP), "");
}

TEST(SignalsDeathTest, AHangUpIgnoredBeforeStaysIgnoredAndNoHandlerMeansNoChange) {
  EXPECT_EXIT(
      {
        InstallTerminateHandler();
        signal(SIGHUP, SIG_IGN);  // as nohup leaves it
        {
          const HangUpAsTerminate hangUp;
          raise(SIGHUP);
        }
        if (terminateSeen != 0) _exit(2);
        signal(SIGHUP, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        const HangUpAsTerminate withoutHandler;
        raise(SIGHUP);
        _exit(3);
      },
      testing::KilledBySignal(SIGHUP), "");
}

TEST(SignalsDeathTest, WhileTheReportShowsEachStopSignalEndsAtOnceWithTheStatus) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          InstallTerminateHandler();
          sigset_t blocked;
          sigemptyset(&blocked);
          sigaddset(&blocked, sig);
          pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
          EndAtOnceOnStopSignals(1);
          raise(sig);
          _exit(0);
        },
        testing::ExitedWithCode(1), "");
  }
}

}  // namespace
}  // namespace velmora::platform
