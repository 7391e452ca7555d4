#include "platform/media/fluid_sequencer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <future>
#include <mutex>
#include <numbers>
#include <random>
#include <string>
#include <thread>

#include "platform/media/media_interpreter.h"
#include "support/smf_writer.h"

namespace velmora::platform {
namespace {

using testing::Smf;
using testing::Track;

constexpr int kChunkFrames = 1024;
// What still sounds when a piece is stopped, closed or over fades out over this.
constexpr double kFadeSeconds = 1.0;

bool HaveSoundFont() {
  for (const auto& path : FluidSequencer::DefaultSoundFonts()) {
    if (std::filesystem::exists(path)) return true;
  }
  return false;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += double{s} * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The real synthesizer, rendered offline; reverb and chorus off so that
// silence after a stop is exact.
class FluidSequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
    dir = std::filesystem::temp_directory_path() / ("velmora-media-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    FluidSequencer::Options options;
    options.output = FluidSequencer::Output::Offline;
    options.reverbAndChorus = false;
    if (gated) options.beforeLoading = [released = gate.get_future().share()] { released.wait(); };
    if (pinningGated) {
      options.beforePinning = [this, released = pinGate.get_future().share()] {
        std::call_once(pinReachedOnce, [this] { pinReached.set_value(); });
        released.wait();
      };
    }
    auto fluid = std::make_unique<FluidSequencer>(options);
    sequencer = fluid.get();
    if (!gated) {
      ASSERT_TRUE(sequencer->AwaitSoundFont());
    }
    media = std::make_unique<MediaInterpreter>(std::move(fluid), dir);
  }
  void TearDown() override {
    if (gated && !released) gate.set_value();
    if (pinningGated && !pinReleased) pinGate.set_value();
    media.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  // Gated fixtures only: lets the SoundFont load and waits until it has.
  void LoadSoundFont() {
    gate.set_value();
    released = true;
    ASSERT_TRUE(sequencer->AwaitSoundFont());
  }

  // Pinning-gated fixtures only: waits until the owner is about to read an
  // instrument's samples, and holds it there.
  void AwaitPinning() {
    ASSERT_EQ(pinReached.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  void ReleasePinning() {
    pinGate.set_value();
    pinReleased = true;
  }

  std::uint32_t Send(const std::string& command) { return media->SendString(command, nullptr, 0, 0); }
  std::uint32_t OpenFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    testing::WriteFile(dir / name, bytes);
    return Send("open \"" + name + "\" type sequencer alias midifile");
  }
  std::string Mode() {
    char reply[16] = {};
    const std::uint32_t result = media->SendString("status midifile mode", reply, 15, 0);
    return result == kMciSuccess ? std::string(reply) : "error " + std::to_string(result);
  }
  std::vector<float> Render(double seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * FluidSequencer::kSampleRate));
    sequencer->Render(out);
    return out;
  }
  // Renders in chunks, asking for the mode after each, as the watcher would
  // (only much more often); the time at which "stopped" first came, or -1.
  double SecondsUntilStopped(double limit) {
    std::vector<float> chunk(2 * kChunkFrames);
    for (int frames = 0; frames < limit * FluidSequencer::kSampleRate; frames += kChunkFrames) {
      if (Mode() == "stopped") return static_cast<double>(frames) / FluidSequencer::kSampleRate;
      sequencer->Render(chunk);
    }
    return -1.0;
  }
  // A piece of 1.5 s playing from its start: heard, and stopped by itself at
  // its end (within a few periods). Returns when it stopped.
  double ExpectHeardUntilItEndsAtOneAndAHalfSeconds() {
    EXPECT_GT(Rms(Render(0.5)), 0.005);
    const double end = 0.5 + SecondsUntilStopped(5.0);
    EXPECT_GE(end, 1.5);
    EXPECT_LE(end, 1.5 + 0.2);
    return end;
  }

  std::filesystem::path dir;
  FluidSequencer* sequencer = nullptr;
  std::unique_ptr<MediaInterpreter> media;
  bool gated = false;  // the SoundFont loads only when the test says so
  bool released = false;
  std::promise<void> gate;
  bool pinningGated = false;  // the owner reads no instrument's samples until the test says so
  bool pinReleased = false;
  std::promise<void> pinGate;
  std::promise<void> pinReached;
  std::once_flag pinReachedOnce;
};

// The program opens and plays its first piece before the SoundFont has loaded.
class PendingStartTest : public FluidSequencerTest {
 protected:
  PendingStartTest() { gated = true; }
};

TEST_F(PendingStartTest, PlayedBeforeTheSoundFontSoundsOnceLoadedAndEndsOnItsOwnTime) {
  // Strings on channel 2: an instrument the loader has to pin for the piece.
  const auto file = Smf(
      {Track().Tempo(0, 500'000).Program(0, 2, 48).Note(0, 2, 60, 480).Note(0, 2, 64, 480).Note(0, 2, 67, 480).End()},
      0);
  ASSERT_EQ(OpenFile("early.mid", file), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
  // Longer than the piece: waiting for the SoundFont does not eat into its time.
  EXPECT_EQ(Rms(Render(2.0)), 0.0);
  EXPECT_EQ(Mode(), "playing");

  LoadSoundFont();
  EXPECT_EQ(Mode(), "playing");
  ExpectHeardUntilItEndsAtOneAndAHalfSeconds();
  // And the watcher's restart plays it at once.
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_GT(Rms(Render(0.5)), 0.005);
}

TEST_F(PendingStartTest, StopOrCloseBeforeTheSoundFontCancelsTheStart) {
  struct Case {
    const char* command;
    const char* mode;  // after the command
  };
  const Case cases[] = {{"stop midifile ", "stopped"}, {"close midifile", "error 263"}};
  for (const Case& c : cases) {
    ASSERT_EQ(OpenFile("three.mid", testing::ThreeNotes()), kMciSuccess) << c.command;
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess) << c.command;
    ASSERT_EQ(Send(c.command), kMciSuccess) << c.command;
    EXPECT_EQ(Mode(), c.mode) << c.command;
    if (!released) LoadSoundFont();
    EXPECT_LT(Rms(Render(0.5)), 1e-5) << c.command;
    EXPECT_EQ(Mode(), c.mode) << c.command;
    Send("close midifile");
  }
}

TEST_F(PendingStartTest, ReopenedBeforeTheSoundFontPlaysOnlyTheLastPiece) {
  // A held chord first, replaced by three short notes: only the second is heard,
  // and it ends on its own time.
  const auto held = Smf({Track().Program(0, 0, 48).Event(0, {0x90, 60, 110}).Event(9600, {0x80, 60, 0}).End()}, 0);
  ASSERT_EQ(OpenFile("held.mid", held), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  ASSERT_EQ(Send("stop midifile "), kMciSuccess);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  ASSERT_EQ(OpenFile("three.mid", testing::ThreeNotes()), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  LoadSoundFont();
  const double end = SecondsUntilStopped(5.0);
  EXPECT_GE(end, 1.5);
  EXPECT_LE(end, 1.5 + 0.2);
  Render(kFadeSeconds);
  EXPECT_LT(Rms(Render(0.2)), 1e-5);
}

// The SoundFont is there, but the owner is held just before it reads the
// samples of a piece's instruments: Open and Play return regardless, so the
// reading is never done on the caller's thread.
class PinningTest : public FluidSequencerTest {
 protected:
  PinningTest() { pinningGated = true; }
};

// Strings on channel 2: samples the owner has to read, as neither default instrument uses them.
std::vector<std::uint8_t> Strings(std::uint32_t quarters = 1) {
  return Smf({Track()
                  .Tempo(0, 500'000)
                  .Program(0, 2, 48)
                  .Note(0, 2, 60, 480 * quarters)
                  .Note(0, 2, 64, 480)
                  .Note(0, 2, 67, 480)
                  .End()},
             0);
}

TEST_F(PinningTest, PlayedBeforeItsInstrumentsAreInMemorySoundsOnceTheyAreAndEndsOnItsOwnTime) {
  ASSERT_EQ(OpenFile("strings.mid", Strings()), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  AwaitPinning();
  EXPECT_EQ(sequencer->PresetsInMemory(), 2u);  // the defaults only: the strings are not read yet
  EXPECT_EQ(Mode(), "playing");

  ReleasePinning();
  ExpectHeardUntilItEndsAtOneAndAHalfSeconds();
  EXPECT_EQ(sequencer->PresetsInMemory(), 3u);
  // Its instruments stay while it is open: the watcher's restart plays at once.
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_GT(Rms(Render(0.5)), 0.005);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  sequencer->AwaitOwner();
  EXPECT_EQ(sequencer->PresetsInMemory(), 2u);
}

TEST_F(PinningTest, StopOrCloseWhileItsInstrumentsLoadCancelsTheStart) {
  struct Case {
    const char* command;
    const char* mode;                 // after the command
    std::size_t presetsAfterLoading;  // the defaults, and the strings while the piece is open
  };
  const Case cases[] = {{"stop midifile ", "stopped", 3}, {"close midifile", "error 263", 2}};
  bool first = true;
  for (const Case& c : cases) {
    ASSERT_EQ(OpenFile("strings.mid", Strings()), kMciSuccess) << c.command;
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess) << c.command;
    if (first) AwaitPinning();
    ASSERT_EQ(Send(c.command), kMciSuccess) << c.command;
    EXPECT_EQ(Mode(), c.mode) << c.command;
    if (first) ReleasePinning();
    first = false;
    sequencer->AwaitOwner();
    EXPECT_EQ(sequencer->PresetsInMemory(), c.presetsAfterLoading) << c.command;
    EXPECT_LT(Rms(Render(0.5)), 1e-5) << c.command;
    EXPECT_EQ(Mode(), c.mode) << c.command;
    Send("close midifile");
    sequencer->AwaitOwner();
    EXPECT_EQ(sequencer->PresetsInMemory(), 2u) << c.command;
  }
}

// The change of piece the program makes (stop, close, open, play) while the
// owner is still reading the first piece's instruments: the owner must find
// the first piece gone, let its samples go, and start the second.
TEST_F(PinningTest, ChangeOfPieceWhileTheFirstOnesInstrumentsLoadPlaysOnlyTheSecond) {
  // A held organ note first; then 1.5 s of strings and a drum kit the owner has to read too.
  const auto organ = Smf({Track().Program(0, 0, 19).Event(0, {0x90, 60, 110}).Event(9600, {0x80, 60, 0}).End()}, 0);
  const auto second = Smf({Track()
                               .Tempo(0, 500'000)
                               .Program(0, 2, 48)
                               .Program(0, 9, 16)
                               .Note(0, 2, 60, 480)
                               .Note(0, 9, 38, 480)
                               .Note(0, 2, 67, 480)
                               .End()},
                          0);
  ASSERT_EQ(OpenFile("organ.mid", organ), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  AwaitPinning();
  ASSERT_EQ(Send("stop midifile "), kMciSuccess);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  ASSERT_EQ(OpenFile("second.mid", second), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
  ReleasePinning();
  ExpectHeardUntilItEndsAtOneAndAHalfSeconds();
  Render(kFadeSeconds);
  EXPECT_LT(Rms(Render(0.2)), 1e-5);  // no organ left sounding
  sequencer->AwaitOwner();
  // The defaults, the strings and the drum kit: the organ was let go.
  EXPECT_EQ(sequencer->PresetsInMemory(), 4u);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  sequencer->AwaitOwner();
  EXPECT_EQ(sequencer->PresetsInMemory(), 2u);
}

// One piece after another, as the program changes music: what two pieces share
// stays in memory across the change, and what only the old one used goes.
TEST_F(FluidSequencerTest, ChangeOfPieceKeepsOnlyTheNewPiecesInstruments) {
  const auto stringsAndOrgan = Smf(
      {Track().Tempo(0, 500'000).Program(0, 2, 48).Program(0, 3, 19).Note(0, 2, 60, 480).Note(0, 3, 64, 480).End()}, 0);
  const auto stringsAndBrass = Smf(
      {Track().Tempo(0, 500'000).Program(0, 2, 48).Program(0, 3, 61).Note(0, 2, 60, 480).Note(0, 3, 64, 480).End()}, 0);
  ASSERT_EQ(OpenFile("first.mid", stringsAndOrgan), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_GT(Rms(Render(0.3)), 0.005);
  sequencer->AwaitOwner();
  EXPECT_EQ(sequencer->PresetsInMemory(), 4u);
  ASSERT_EQ(Send("stop midifile "), kMciSuccess);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  ASSERT_EQ(OpenFile("second.mid", stringsAndBrass), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_GT(Rms(Render(0.3)), 0.005);
  sequencer->AwaitOwner();
  EXPECT_EQ(sequencer->PresetsInMemory(), 4u);
}

TEST_F(FluidSequencerTest, PlaysToItsOwnEndAndAgainFromTheStart) {
  ASSERT_EQ(OpenFile("three.mid", testing::ThreeNotes()), kMciSuccess);
  EXPECT_EQ(Mode(), "stopped");
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
  const double end = ExpectHeardUntilItEndsAtOneAndAHalfSeconds();

  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Rms(Render(0.5)), 0.005);
  const double again = 0.5 + SecondsUntilStopped(5.0);
  EXPECT_NEAR(again, end, 0.05);
}

TEST_F(FluidSequencerTest, EndFollowsTempoChangesAndTrailingRests) {
  // 480 ticks at 120 bpm, 960 at 240 bpm, then a rest to tick 2400 at 240 bpm.
  const auto file = Smf(
      {Track().Tempo(0, 500'000).Tempo(480, 250'000).End(), Track().Note(0, 0, 60, 480).Note(0, 0, 62, 960).End(960)});
  ASSERT_EQ(OpenFile("tempo.mid", file), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  const double end = SecondsUntilStopped(5.0);
  EXPECT_GE(end, 0.5 + 0.5 + 0.5);
  EXPECT_LE(end, 1.5 + 0.2);
}

// However short the piece, it plays for a second before it counts as
// finished: a piece of no length would otherwise be started again at every
// tick of the watcher, and one too short to hear at all is heard that long.
TEST_F(FluidSequencerTest, APieceShorterThanASecondCountsAsASecondLong) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"every event at tick 0", Smf({Track().Program(0, 0, 0).Note(0, 0, 60, 0).End()}, 0)},
      {"a quarter of a second", Smf({Track().Note(0, 0, 60, 240).End()}, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(OpenFile("short.mid", c.file), kMciSuccess);
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
    const double end = SecondsUntilStopped(5.0);
    EXPECT_GE(end, 1.0);
    EXPECT_LE(end, 1.0 + 0.1);
    ASSERT_EQ(Send("close midifile"), kMciSuccess);
  }
}

// An organ chord that would sound, steady, for ten seconds.
std::vector<std::uint8_t> HeldOrgan() {
  return Smf({Track()
                  .Program(0, 0, 19)
                  .Event(0, {0x90, 60, 110})
                  .Event(0, {0x90, 64, 110})
                  .Event(0, {0x90, 67, 110})
                  .Event(9600, {0x80, 60, 0})
                  .End()},
             0);
}

std::vector<float> Frames(const std::vector<float>& stereo, double fromSeconds, double toSeconds) {
  const auto at = [&](double seconds) {
    return std::min(stereo.size(), 2 * static_cast<std::size_t>(seconds * FluidSequencer::kSampleRate));
  };
  return std::vector<float>(stereo.begin() + static_cast<std::ptrdiff_t>(at(fromSeconds)),
                            stereo.begin() + static_cast<std::ptrdiff_t>(at(toSeconds)));
}

// The largest change from one sample to the next of a channel: a cut to
// silence shows as a step the size of the sound itself.
float LargestStep(const std::vector<float>& stereo) {
  float largest = 0.0f;
  for (std::size_t i = 2; i < stereo.size(); ++i) largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
  return largest;
}

// Stopped or closed, a piece answers at once, and only its sound decays: for
// the second after, the piece goes on as it would have, along a fall from
// full level to nothing shaped as half a cosine (no corner, so no click),
// and then there is silence.
TEST_F(FluidSequencerTest, StopAndCloseAnswerAtOnceAndTheSoundFadesOverASecond) {
  ASSERT_EQ(OpenFile("held.mid", HeldOrgan()), kMciSuccess);
  ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  const std::vector<float> goingOn = Frames(Render(1.5), 0.5, 1.5);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  Render(kFadeSeconds);
  const struct {
    const char* command;
    const char* mode;  // at once
  } cases[] = {{"stop midifile ", "stopped"}, {"close midifile", "error 263"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_EQ(OpenFile("held.mid", HeldOrgan()), kMciSuccess);
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
    const std::vector<float> before = Render(0.5);
    ASSERT_GT(Rms(Frames(before, 0.4, 0.5)), 0.005);
    ASSERT_EQ(Send(c.command), kMciSuccess);
    EXPECT_EQ(Mode(), c.mode);
    const std::vector<float> fade = Render(kFadeSeconds);
    ASSERT_EQ(fade.size(), goingOn.size());
    std::vector<float> rest(fade.size());
    for (std::size_t i = 0; i < fade.size(); ++i) {
      const double t = static_cast<double>(i / 2) / FluidSequencer::kSampleRate / kFadeSeconds;
      rest[i] = fade[i] - goingOn[i] * static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
    }
    EXPECT_LT(Rms(rest), 1e-3 * Rms(goingOn));
    std::vector<float> across(before.end() - 2 * 4410, before.end());
    across.insert(across.end(), fade.begin(), fade.end());
    EXPECT_LE(LargestStep(across), 1.01f * LargestStep(Frames(before, 0.3, 0.5))) << "a click";
    EXPECT_LT(Rms(Render(0.2)), 1e-6);
    Send("close midifile");
  }
}

// A piece played as the last one fades starts at once, over the fade: what is
// heard is the whole fade and the whole new piece, the one added to the other.
TEST_F(FluidSequencerTest, APiecePlayedAsTheLastFadesStartsAtOnceOverTheFade) {
  const auto fadeTheOrgan = [&] {
    ASSERT_EQ(OpenFile("held.mid", HeldOrgan()), kMciSuccess);
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
    Render(0.5);
    ASSERT_EQ(Send("stop midifile "), kMciSuccess);
    ASSERT_EQ(Send("close midifile"), kMciSuccess);
  };
  const auto playThreeNotes = [&] {
    ASSERT_EQ(OpenFile("three.mid", testing::ThreeNotes()), kMciSuccess);
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
  };
  fadeTheOrgan();
  const std::vector<float> fadeAlone = Render(1.5);
  fadeTheOrgan();
  playThreeNotes();
  const std::vector<float> both = Render(1.5);
  ASSERT_EQ(Send("close midifile"), kMciSuccess);
  Render(kFadeSeconds);
  playThreeNotes();
  const std::vector<float> newAlone = Render(1.5);
  EXPECT_GT(Rms(Frames(newAlone, 0.0, 0.1)), 0.005) << "heard from its first tenth of a second";
  EXPECT_GT(Rms(Frames(fadeAlone, 0.0, 0.1)), 0.005);
  std::vector<float> rest(both.size());
  for (std::size_t i = 0; i < both.size(); ++i) rest[i] = both[i] - fadeAlone[i] - newAlone[i];
  EXPECT_LT(Rms(rest), 1e-3 * Rms(newAlone));
}

TEST_F(FluidSequencerTest, InstrumentsSelectedByTheFileSound) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"strings by program change", Smf({Track().Program(0, 2, 48).Note(0, 2, 60, 480).End()}, 0)},
      {"a bank the SoundFont lacks falls back",
       Smf({Track().Event(0, {0xB1, 0, 99}).Program(0, 1, 40).Note(0, 1, 67, 480).End()}, 0)},
      {"percussion", Smf({Track().Program(0, 9, 0).Note(0, 9, 38, 480).End()}, 0)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(OpenFile("instrument.mid", c.file), kMciSuccess) << c.what;
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess) << c.what;
    EXPECT_GT(Rms(Render(0.4)), 0.002) << c.what;
    ASSERT_EQ(Send("close midifile"), kMciSuccess);
  }
}

TEST_F(FluidSequencerTest, BadFilesFailOrPlayButNeverHangOrLeaveNotesSounding) {
  std::vector<std::uint8_t> random(2000);
  std::mt19937 generator(11);
  for (auto& b : random) b = static_cast<std::uint8_t>(generator());
  const auto good = testing::ThreeNotes();
  Track crowd;
  for (int i = 0; i < 10'000; ++i) {
    crowd.Event(0, {static_cast<std::uint8_t>(0x90 | (i % 16)), static_cast<std::uint8_t>(i % 128), 100});
  }

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    bool opens;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), false},
      {"random bytes", random, false},
      {"zero tempo", Smf({Track().Tempo(0, 0).Note(0, 0, 60, 480).Note(0, 0, 62, 480).End()}, 0), true},
      {"absurdly slow tempo", Smf({Track().Tempo(0, 0xFFFFFF).Note(0, 0, 60, 4800).End()}, 0), true},
      {"ten thousand notes at once, never released", Smf({crowd.End(48)}, 0), true},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const std::uint32_t opened = OpenFile("bad.mid", c.file);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened == kMciSuccess, c.opens) << c.what << ": " << opened;
    if (opened != kMciSuccess) {
      EXPECT_EQ(Mode(), "error 263") << c.what;
      // Refused in one line that names the file.
      EXPECT_EQ(said, "velmora: " + (dir / "bad.mid").string() +
                          " is not a MIDI file that can be played; the music stays silent\n")
          << c.what;
      continue;
    }
    EXPECT_EQ(said, "") << c.what;
    Send("play midifile from 0");
    // The processor time of every thread, which a preemption does not add to as the wall clock would.
    const std::clock_t started = std::clock();
    const std::vector<float> sound = Render(1.0);
    const double renderSeconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    for (float s : sound) ASSERT_TRUE(std::isfinite(s)) << c.what;
    // Far below real time: a bad file must not eat the processor.
    EXPECT_LT(renderSeconds, 0.25) << c.what;
    std::printf("[ figures  ] %s: 1 s of audio rendered in %.1f ms\n", c.what, renderSeconds * 1000);
    ASSERT_EQ(Send("close midifile"), kMciSuccess) << c.what;
    Render(kFadeSeconds);
    EXPECT_LT(Rms(Render(0.1)), 1e-5) << c.what;
  }
}

// Valid files that FluidSynth's own player left silent play, and end on their own time.
TEST_F(FluidSequencerTest, FilesFluidSynthsPlayerLeftSilentAreHeard) {
  for (const auto& c : testing::FilesFluidSynthsPlayerLeftSilent()) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(OpenFile("valid.mid", c.file), kMciSuccess);
    ASSERT_EQ(Send("play midifile from 0"), kMciSuccess);
    ExpectHeardUntilItEndsAtOneAndAHalfSeconds();
    ASSERT_EQ(Send("close midifile"), kMciSuccess);
    Render(kFadeSeconds);
  }
}

TEST_F(FluidSequencerTest, MissingMidiFileFailsSilently) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Send(R"(open ".\sound\nowhere.mid" type sequencer alias midifile)"), kMciFileNotFound);
  EXPECT_EQ(Mode(), "error 263");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(FluidSequencerOutput, NoSoundFontFailsOpenAndSaysSoOnce) {
  FluidSequencer::Options options;
  options.output = FluidSequencer::Output::Offline;
  options.soundFonts = {"/nonexistent/velmora.sf2"};
  MediaInterpreter media(std::make_unique<FluidSequencer>(options), std::filesystem::temp_directory_path());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(media.SendString(R"(open "a.mid" type sequencer alias midifile)", nullptr, 0, 0),
            kMciSequencerNoMidiPresent);
  EXPECT_EQ(media.SendString(R"(open "b.mid" type sequencer alias midifile)", nullptr, 0, 0),
            kMciSequencerNoMidiPresent);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("SoundFont"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(FluidSequencerOutput, SoundFontThatFailsToLoadTurnsAPendingStartIntoAFailedOne) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-broken-" + std::to_string(getpid()));
  testing::WriteFile(dir / "broken.sf2", std::vector<std::uint8_t>(4096, 0x5A));
  testing::WriteFile(dir / "three.mid", testing::ThreeNotes());
  std::promise<void> gate;
  std::atomic<int> loads{0};
  FluidSequencer::Options options;
  options.output = FluidSequencer::Output::Offline;
  options.soundFonts = {dir / "broken.sf2"};
  options.beforeLoading = [&loads, released = gate.get_future().share()] {
    ++loads;
    released.wait();
  };
  FluidSequencer sequencer(options);
  ::testing::internal::CaptureStderr();
  const auto opened = sequencer.Open(dir / "three.mid");
  ASSERT_EQ(opened.error, SequencerError::None);
  EXPECT_TRUE(sequencer.PlayFromStart(opened.piece));
  EXPECT_FALSE(sequencer.IsFinished(opened.piece));
  gate.set_value();
  EXPECT_FALSE(sequencer.AwaitSoundFont());
  EXPECT_TRUE(sequencer.IsFinished(opened.piece));
  // The watcher asks again every second: each answer comes without a new load.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(sequencer.PlayFromStart(opened.piece));
    EXPECT_TRUE(sequencer.IsFinished(opened.piece));
  }
  sequencer.AwaitOwner();
  EXPECT_EQ(loads.load(), 1);
  EXPECT_EQ(sequencer.Open(dir / "three.mid").error, SequencerError::NoOutput);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("velmora: the SoundFont " + (dir / "broken.sf2").string() + " could not be loaded"),
            std::string::npos)
      << said;
  std::filesystem::remove_all(dir);
}

// However the file is broken, the loaders' own complaints stay off the
// terminal: what is said is the program's one line.
TEST(FluidSequencerOutput, ABrokenSoundFontIsOneLineWhateverIsWrongWithIt) {
  std::vector<std::uint8_t> headerOnly = {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 's', 'f', 'b', 'k',
                                          'L', 'I', 'S', 'T', 0x04, 0, 0, 0, 'I', 'N', 'F', 'O'};
  std::vector<std::uint8_t> noise(100'000);
  std::mt19937 random(7);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"empty", {}}, {"noise", noise}, {"a header and nothing else", headerOnly}};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-broken-kinds-" + std::to_string(getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteFile(dir / "broken.sf2", c.bytes);
    FluidSequencer::Options options;
    options.output = FluidSequencer::Output::Offline;
    options.soundFonts = {dir / "broken.sf2"};
    FluidSequencer sequencer(options);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sequencer.AwaitSoundFont());
    EXPECT_EQ(sequencer.Open(dir / "any.mid").error, SequencerError::NoOutput);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "velmora: the SoundFont " + (dir / "broken.sf2").string() +
                                                            " could not be loaded; the music stays silent\n");
  }
  std::filesystem::remove_all(dir);
}

// The synthesizer crashes when an allocation fails inside it, so under a
// memory limit it reads the SoundFont, and each instrument's samples, only
// with room to spare; without that room the music is silent, said in one
// line, and the program goes on. Each case runs in a child process of its
// own, which alone has the limit.
[[maybe_unused]] long long MappedBytes() {
  long long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * sysconf(_SC_PAGESIZE);
}

[[maybe_unused]] [[noreturn]] void ExitZeroIf(bool ok) { _exit(ok ? 0 : 1); }

// stderr into a file of its own, from here on in this child; the death test
// has its own capture of the stream already.
class StderrFile {
 public:
  StderrFile() : file_(std::tmpfile()) {
    if (!file_ || dup2(fileno(file_), STDERR_FILENO) < 0) _exit(5);
  }
  std::string Said() {
    std::fflush(stderr);
    std::string text(4096, '\0');
    const ssize_t n = pread(fileno(file_), text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
  }

 private:
  std::FILE* file_;
};

[[maybe_unused]] void LimitToMappedPlus(long long bytes) {
  const rlim_t limit = static_cast<rlim_t>(MappedBytes() + bytes);
  const rlimit cut{limit, limit};
  if (setrlimit(RLIMIT_AS, &cut) != 0) _exit(2);
}

[[maybe_unused]] [[noreturn]] void LoadWithLittleRoom() {
  FluidSequencer::Options options;
  options.output = FluidSequencer::Output::Offline;
  std::promise<void> limited;
  options.beforeLoading = [gate = limited.get_future().share()] { gate.wait(); };
  FluidSequencer sequencer(options);
  StderrFile errors;
  LimitToMappedPlus(24 << 20);
  limited.set_value();
  const bool loaded = sequencer.AwaitSoundFont();
  const bool silent = sequencer.Open("/nonexistent.mid").error == SequencerError::NoOutput;
  const std::string said = errors.Said();
  ExitZeroIf(!loaded && silent && std::count(said.begin(), said.end(), '\n') == 1 &&
             said.find("could not be loaded: not enough memory; the music stays silent") != std::string::npos);
}

[[maybe_unused]] [[noreturn]] void PinWithLittleRoom(const std::filesystem::path& piece) {
  FluidSequencer::Options options;
  options.output = FluidSequencer::Output::Offline;
  FluidSequencer sequencer(options);
  if (!sequencer.AwaitSoundFont()) _exit(3);
  StderrFile errors;
  LimitToMappedPlus(8 << 20);
  const auto opened = sequencer.Open(piece);
  if (opened.error != SequencerError::None) _exit(4);
  sequencer.PlayFromStart(opened.piece);
  sequencer.AwaitOwner();
  const bool finished = sequencer.IsFinished(opened.piece) && sequencer.IsFinished(opened.piece);
  const bool silent = !sequencer.PlayFromStart(opened.piece);
  const std::string said = errors.Said();
  ExitZeroIf(finished && silent && std::count(said.begin(), said.end(), '\n') == 1 &&
             said.find("not enough memory for the SoundFont's instruments; the music stays silent") !=
                 std::string::npos);
}

TEST(FluidSequencerMemoryDeathTest, NoRoomForTheSoundFontOrAnInstrumentLeavesTheMusicSilentInOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit leaves";
#else
  if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
  const std::filesystem::path piece =
      std::filesystem::temp_directory_path() / ("velmora-room-" + std::to_string(getpid())) / "organ.mid";
  // An instrument the synthesizer does not hold from the start.
  testing::WriteFile(piece, Smf({Track().Program(0, 0, 19).Note(0, 0, 60, 480).End()}, 0));
  EXPECT_EXIT(LoadWithLittleRoom(), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(PinWithLittleRoom(piece), ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(piece.parent_path());
#endif
}

// The chorus rests until a voice sends to it; a piece that asks for it still gets it.
TEST(FluidSequencerOutput, ChorusSoundsForAPieceThatSendsToIt) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-chorus-" + std::to_string(getpid()));
  const auto render = [&dir](int chorusDepth) {
    testing::WriteFile(dir / "chorus.mid", Smf({Track()
                                                    .Program(0, 0, 48)
                                                    .Event(0, {0xB0, 93, static_cast<std::uint8_t>(chorusDepth)})
                                                    .Note(0, 0, 60, 960)
                                                    .End()},
                                               0));
    FluidSequencer::Options options;
    options.output = FluidSequencer::Output::Offline;
    FluidSequencer sequencer(options);
    const auto opened = sequencer.Open(dir / "chorus.mid");
    EXPECT_EQ(opened.error, SequencerError::None);
    EXPECT_TRUE(sequencer.PlayFromStart(opened.piece));
    EXPECT_TRUE(sequencer.AwaitSoundFont());
    std::vector<float> sound;
    std::vector<float> chunk(2 * 2048);
    for (int i = 0; i < 20; ++i) {
      sequencer.Render(chunk);
      sound.insert(sound.end(), chunk.begin(), chunk.end());
    }
    return sound;
  };
  const std::vector<float> dry = render(0);
  const std::vector<float> wet = render(127);
  std::vector<float> difference(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) difference[i] = wet[i] - dry[i];
  EXPECT_GT(Rms(dry), 0.005);
  EXPECT_GT(Rms(difference), 0.1 * Rms(dry));
  std::filesystem::remove_all(dir);
}

// Asked of SDL itself: whether any audio device this process opened plays
// now. SDL numbers the open devices from 1 up, and a test opens one at a time.
bool AudioRunning() {
  for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return true;
  }
  return false;
}

// The dummy driver plays in real time: the second of the fade and what was
// rendered ahead of it take a few seconds at most.
bool RestsOnceTheFadeIsPlayed() {
  for (int i = 0; i < 1000 && AudioRunning(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !AudioRunning();
}

// The audio device path, on SDL's dummy and on a driver that does not exist.
TEST(FluidSequencerOutput, AudioDeviceRunsOnlyWhilePlaying) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-device-" + std::to_string(getpid()));
  testing::WriteFile(dir / "three.mid", testing::ThreeNotes());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    // Held back, the SoundFont loads only after the piece was asked to play:
    // the device stays paused until the loader starts the piece.
    std::promise<void> gate;
    FluidSequencer::Options options;
    options.beforeLoading = [released = gate.get_future().share()] { released.wait(); };
    FluidSequencer sequencer(options);
    const auto opened = sequencer.Open(dir / "three.mid");
    ASSERT_EQ(opened.error, SequencerError::None);
    EXPECT_FALSE(AudioRunning());
    ASSERT_TRUE(sequencer.PlayFromStart(opened.piece));
    EXPECT_FALSE(AudioRunning());
    EXPECT_FALSE(sequencer.IsFinished(opened.piece));
    gate.set_value();
    ASSERT_TRUE(sequencer.AwaitSoundFont());
    sequencer.AwaitOwner();
    EXPECT_TRUE(AudioRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(sequencer.IsFinished(opened.piece));
    sequencer.Stop(opened.piece);
    sequencer.AwaitOwner();
    EXPECT_TRUE(AudioRunning()) << "the fade is still to be heard";
    EXPECT_TRUE(RestsOnceTheFadeIsPlayed());
    sequencer.Close(opened.piece);
  }
  setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1);
  {
    FluidSequencer sequencer(FluidSequencer::Options{});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sequencer.Open(dir / "three.mid").error, SequencerError::NoOutput);
    EXPECT_EQ(sequencer.Open(dir / "three.mid").error, SequencerError::NoOutput);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("audio device"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove_all(dir);
}

// On the audio device, a start that waits for its instruments leaves the
// device paused until the owner has read them and started the piece.
TEST(FluidSequencerOutput, AudioDeviceStaysPausedUntilTheInstrumentsAreInMemory) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no SoundFont installed";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-device-pin-" + std::to_string(getpid()));
  testing::WriteFile(dir / "strings.mid", Strings());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    std::promise<void> gate;
    FluidSequencer::Options options;
    options.beforePinning = [released = gate.get_future().share()] { released.wait(); };
    FluidSequencer sequencer(options);
    ASSERT_TRUE(sequencer.AwaitSoundFont());
    const auto opened = sequencer.Open(dir / "strings.mid");
    ASSERT_EQ(opened.error, SequencerError::None);
    ASSERT_TRUE(sequencer.PlayFromStart(opened.piece));
    EXPECT_FALSE(AudioRunning());
    EXPECT_FALSE(sequencer.IsFinished(opened.piece));
    gate.set_value();
    sequencer.AwaitOwner();
    EXPECT_TRUE(AudioRunning());
    EXPECT_FALSE(sequencer.IsFinished(opened.piece));
    sequencer.Close(opened.piece);
    EXPECT_TRUE(RestsOnceTheFadeIsPlayed());
  }
  unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::platform
