#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/fake_host.h"
#include "platform/fatal.h"

namespace velmora::app {
namespace {

using platform::FakeHost;

std::vector<std::u16string> TwoLines() { return {u"一行目。", u"二行目。"}; }

// The program owns its host and ends it before returning; this one leaves
// its log behind.
class WatchedHost : public FakeHost {
 public:
  explicit WatchedHost(std::vector<std::string>& logAfter) : logAfter_(logAfter) {}
  ~WatchedHost() override { logAfter_ = log; }

 private:
  std::vector<std::string>& logAfter_;
};

struct Thrown {
  const char* what;
  std::function<void()> raise;
  const char* line;
};

// Whatever escapes, from building the host on, ends as one "velmora:" line
// on stderr and status 1, never in std::terminate.
TEST(Program, EveryFailureOfBuildingTheHostEndsInOneLineAndStatusOne) {
  const Thrown cases[] = {
      {"the program's own error", [] { throw platform::FatalError("cannot start SDL: no events"); },
       "velmora: cannot start SDL: no events\n"},
      {"memory ran out", [] { throw std::bad_alloc(); }, "velmora: out of memory\n"},
      {"a library's exception", [] { throw std::runtime_error("Resource temporarily unavailable"); },
       "velmora: unexpected error: Resource temporarily unavailable\n"},
      {"anything else", [] { throw 42; }, "velmora: unexpected error\n"},
  };
  for (const Thrown& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    const int status = RunProgram(
        [&]() -> std::unique_ptr<platform::Host> {
          c.raise();
          return nullptr;
        },
        TwoLines);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(status, 1);
  }
}

// Once there is a host, it reports, after the music has been stopped; the
// fake host writes nothing itself, so stderr stays empty.
TEST(Program, AFailureWhileRunningIsReportedByTheHostAfterTheMusicStops) {
  const Thrown cases[] = {
      {"a picture that does not load", [] {}, "cannot load the picture .\\back\\back01.jpg: no such file"},
      {"memory ran out building the scenario", [] { throw std::bad_alloc(); }, "out of memory"},
  };
  for (const Thrown& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    testing::internal::CaptureStderr();
    const int status = RunProgram(
        [&] {
          auto host = std::make_unique<WatchedHost>(log);
          host->missingPictures.insert(".\\back\\back01.jpg");
          return host;
        },
        [&] {
          c.raise();
          return TwoLines();
        });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 1);
    const auto isReport = [](const std::string& l) { return l.starts_with("fatal "); };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), isReport), 1);
    const auto report = std::find_if(log.begin(), log.end(), isReport);
    ASSERT_GE(report - log.begin(), 2);
    EXPECT_EQ(*report, "fatal " + std::string(c.line));
    EXPECT_EQ(*(report - 2), "mci stop midifile ");
    EXPECT_EQ(*(report - 1), "mci close midifile");
  }
}

TEST(Program, ARunThatEndsWellGivesTheWindowsStatus) {
  std::vector<std::string> log;
  const int status = RunProgram([&] { return std::make_unique<WatchedHost>(log); }, TwoLines);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(log.empty());
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("fatal "); }));
}

}  // namespace
}  // namespace velmora::app
