// Fifty skip runs through the whole scenario on the fake host, each started by
// LOAD of a place saved at index 0: every run must end exactly as the first,
// and do on the way exactly what the run before it did.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "content/scenario/scenario.h"
#include "music/module1.h"
#include "platform/fake_host.h"

namespace velmora::app {
namespace {

using platform::FakeHost;

constexpr int kRuns = 50;
constexpr platform::Millis kSkipTickMs = 80;
// The timer periods all divide this, so each run starts on the same phase of
// every timer that was left running.
constexpr platform::Millis kRunAlignMs = 6000;

std::uint64_t Fnv1a(const std::vector<platform::Pixel>& pixels) {
  std::uint64_t hash = 14695981039346656037ull;
  for (platform::Pixel p : pixels) hash = (hash ^ p) * 1099511628211ull;
  return hash;
}

// Everything a run leaves behind that a reader could see or hear.
struct EndState {
  std::uint64_t surfaceHash;
  std::vector<std::u16string> captions;
  bool musicOpen;
  bool musicPlaying;
  std::string musicFile;
  std::vector<bool> timers;
  std::int16_t msgPos, msgDone, skipOn, bgmNoLoop;
  std::u16string msgShown;
  bool operator==(const EndState&) const = default;
};

// What a run did on the way: the host's log and the pictures it loaded.
struct Trace {
  std::vector<std::string> log;
  std::vector<std::string> pictures;
  bool operator==(const Trace&) const = default;
};

class SkipSoak : public ::testing::Test {
 protected:
  SkipSoak() {
    host.Run(window);
    host.ClickLabel(window.lbeSave);
  }

  void SkipWholeScenario() {
    host.AdvanceMs(kRunAlignMs - host.now() % kRunAlignMs);
    host.log.clear();
    host.picturesLoaded.clear();
    host.fakeMedia().ClearCommands();
    host.ClickLabel(window.lbeLoad);
    host.ClickLabel(window.lbeSkip);
    // A tick per index, and a second to spare for the watcher's last look.
    host.AdvanceMs(engine::msgEnd * kSkipTickMs + 1000);
  }

  EndState End() {
    EndState s{Fnv1a(host.surface().pixels()),
               {},
               host.fakeMedia().open(),
               host.fakeMedia().playing(),
               host.fakeMedia().openFile(),
               {},
               engine().msgPos,
               engine().msgDone,
               engine().skipOn,
               music::bgmNoLoop,
               engine().msgShown};
    for (platform::LabelId l :
         {window.lbeName, window.lbeMsgbox, window.lbeSave, window.lbeLoad, window.lbeSkip, window.lbeExit}) {
      s.captions.push_back(host.Caption(l));
    }
    for (platform::TimerId t : {window.timMsg, window.timMsgSkip, window.timBgmcheck, window.timSaveNote}) {
      s.timers.push_back(host.TimerEnabled(t));
    }
    return s;
  }
  Trace Taken() { return {host.log, host.picturesLoaded}; }
  engine::MessageEngine& engine() { return window.engine(); }

  const std::vector<std::u16string> lines = content::ScenarioLines();
  FakeHost host;
  FrmMain window{host, lines};
};

TEST_F(SkipSoak, FiftyRunsFromALoadEndIdenticallyAndDoTheSame) {
  SkipWholeScenario();
  const EndState first = End();
  // The first run is worth comparing against: it reached the end of the story,
  // past the last music change, and changed the picture many times on the way.
  ASSERT_EQ(first.msgPos, engine::msgEnd);
  EXPECT_EQ(first.captions[1], lines.back());
  EXPECT_FALSE(first.musicPlaying);
  EXPECT_FALSE(first.timers[2]);  // the watcher is off from index 296
  EXPECT_GT(host.picturesLoaded.size(), 30u);

  // The first LOAD came from start-up (skip off, the watcher on); every later
  // one comes from the end of a run, so the runs from the second on must match
  // step for step.
  std::optional<Trace> second;
  for (int run = 1; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    SkipWholeScenario();
    ASSERT_EQ(End(), first);
    if (!second) {
      second = Taken();
    } else {
      ASSERT_EQ(Taken().log.size(), second->log.size());
      ASSERT_EQ(Taken(), *second);
    }
  }
}

}  // namespace
}  // namespace velmora::app
