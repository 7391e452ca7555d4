// The bound on waiting for the display while the window is given back: a
// scope held past it ends the process with one line and status 1, one left in
// time ends nothing, and both hold when no thread can be started for the
// watch, as when memory has run out on the way to a fatal error's report.
#include "platform/sdl/display_wait_bound.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace velmora::platform {
namespace {

using namespace std::chrono_literals;

struct Ending {
  int status = -1;  // the exit status, or 128 + the signal
  std::string stderrText;
};

// In a child: the scope held for `held`, then status 0.
Ending RunChild(bool withoutThreads, std::chrono::milliseconds held) {
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDERR_FILENO);
    if (withoutThreads) {
      // A thread's stack is 8 MB of address space; leave less than that.
      unsigned long pages = 0;
      FILE* statm = std::fopen("/proc/self/statm", "re");
      if (!statm || std::fscanf(statm, "%lu", &pages) != 1) _exit(90);
      std::fclose(statm);
      const rlim_t size = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
      const rlimit limit{size + (2u << 20), size + (2u << 20)};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(91);
      try {
        std::thread([] {}).join();
        _exit(92);  // threads still start: the case would not be what it says
      } catch (...) {
      }
    }
    {
      const DisplayWaitBound bound(100ms);
      usleep(static_cast<useconds_t>(std::chrono::microseconds(held).count()));
    }
    usleep(300'000);  // past the bound: a watch left behind would fire now
    _exit(0);
  }
  close(out[1]);
  Ending ending;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) ending.stderrText.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ending;
}

TEST(DisplayWaitBound, EndsAScopeHeldPastItAndNothingElseWithOrWithoutAThread) {
  const std::string line = "velmora: the display did not answer while the window was given back\n";
  struct Case {
    bool withoutThreads;
    std::chrono::milliseconds held;
    int status;
    std::string stderrText;
  } const cases[] = {
      {false, 600ms, 1, line},
      {false, 0ms, 0, ""},
      {true, 600ms, 1, line},
      {true, 0ms, 0, ""},
  };
  for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers reserve more address space than such a limit leaves.
    if (c.withoutThreads) continue;
#endif
    const Ending ending = RunChild(c.withoutThreads, c.held);
    const std::string what =
        std::string(c.withoutThreads ? "no threads" : "threads") + ", held " + std::to_string(c.held.count()) + " ms";
    EXPECT_EQ(ending.status, c.status) << what;
    EXPECT_EQ(ending.stderrText, c.stderrText) << what;
  }
}

}  // namespace
}  // namespace velmora::platform
