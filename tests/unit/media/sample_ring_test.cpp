#include "platform/media/sample_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace velmora::platform {
namespace {

// Frames whose every value is its own stream position plus one, both channels
// alike, so that any frame lost, repeated or out of order shows.
std::vector<float> Counting(std::uint64_t from, int frames) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = static_cast<float>(from + i + 1);
  return out;
}

constexpr int kCapacity = 1000;
constexpr int kMark = 400;

TEST(SampleRing, HandsOutEveryFrameOnceInOrderAcrossTheRingsEnd) {
  SampleRing ring(kCapacity, kMark);
  std::uint64_t written = 0;
  float expected = 1.0f;
  std::vector<float> out;
  // Odd sizes, many times round the ring, the writer keeping it as full as it can.
  for (int pull : {1, 37, 300, 999, 5, 450, 333, 777, 128, 600, 1, 999}) {
    const int room = kCapacity - ring.Buffered();
    const std::vector<float> frames = Counting(written, room);
    ring.Put(written, frames.data(), room);
    written += static_cast<std::uint64_t>(room);
    out.assign(static_cast<std::size_t>(pull) * 2 + 2, -1.0f);
    const int ready = ring.Pull(out.data(), pull + 1).frames;
    ASSERT_EQ(ready, std::min(pull + 1, kCapacity));
    for (int i = 0; i < ready; ++i) {
      ASSERT_EQ(out[2 * i], expected) << "frame " << i << " of a pull of " << pull;
      ASSERT_EQ(out[2 * i + 1], expected);
      expected += 1.0f;
    }
  }
  EXPECT_EQ(ring.ReadPosition(), static_cast<std::uint64_t>(expected - 1.0f));
}

TEST(SampleRing, PastWhatIsWrittenTheReaderHearsSilence) {
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> frames = Counting(0, 10);
  ring.Put(0, frames.data(), 10);
  std::vector<float> out(40, -1.0f);
  EXPECT_EQ(ring.Pull(out.data(), 20).frames, 10);
  EXPECT_EQ(out[19], 10.0f);
  for (int i = 20; i < 40; ++i) EXPECT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(ring.ReadPosition(), 10u);
}

// A device that mixes in 16 bits gets the same frames, scaled to full range,
// rounded, and held at full scale where the float sound goes past it.
TEST(SampleRing, SixteenBitPullsScaleRoundAndClampTheSameFrames) {
  constexpr float kLevels[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 1.0f / 32767.0f, 0.49f / 32767.0f};
  constexpr std::int16_t kExpected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 1, 0};
  constexpr int kCount = static_cast<int>(std::size(kLevels));
  std::vector<float> frames;
  for (float level : kLevels) frames.insert(frames.end(), {level, level});
  SampleRing ring(kCapacity, kMark);
  ring.Put(0, frames.data(), kCount);
  std::vector<std::int16_t> out(2 * kCount + 4, 99);
  ASSERT_EQ(ring.Pull(out.data(), kCount + 2).frames, kCount);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(out[2 * i], kExpected[i]) << "level " << kLevels[i];
    EXPECT_EQ(out[2 * i + 1], kExpected[i]);
  }
  for (int i = 2 * kCount; i < 2 * kCount + 4; ++i) EXPECT_EQ(out[i], 0) << "past what was ready: silence";
}

// The reader wakes the writer once as the sound crosses below the mark and
// once as it runs out, never at every pull: a renderer woken at every device
// period is what rendering ahead is there to avoid.
TEST(SampleRing, TheReaderWakesTheWriterOnlyAtTheMarkAndWhenItRunsOut) {
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> frames = Counting(0, kCapacity);
  ring.Put(0, frames.data(), kCapacity);
  std::vector<float> out(2 * kCapacity);
  const struct {
    int pull;
    bool wakes;
  } steps[] = {
      {kCapacity - kMark, false},  // down to the mark, not below it
      {1, true},                   // below it
      {100, false},
      {200, false},
      {98, false},  // one frame left
      {5, true},    // run out
      {5, false},   // nothing to run out of any more
  };
  for (const auto& step : steps) {
    EXPECT_EQ(ring.Pull(out.data(), step.pull).wake, step.wakes) << "buffered " << ring.Buffered();
  }
}

// A piece that starts while the last one fades begins where the reader is,
// and sounds over the fade: neither loses a frame.
TEST(SampleRing, AStartAtTheReaderSoundsOverWhatIsStillThere) {
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> fading = Counting(0, 500);
  ring.Put(0, fading.data(), 500);
  std::vector<float> out(2 * 600);
  ring.Pull(out.data(), 100);
  const std::vector<float> ones(2 * 450, 1.0f);
  EXPECT_EQ(ring.PutAtReader(ones.data(), 450), 100u);
  EXPECT_EQ(ring.Buffered(), 450);
  ASSERT_EQ(ring.Pull(out.data(), 500).frames, 450);
  for (int i = 0; i < 450; ++i) {
    const float expected = (i < 400 ? static_cast<float>(100 + i + 1) : 0.0f) + 1.0f;
    ASSERT_EQ(out[2 * i], expected) << i;
  }
}

// Where the reader has run through the fade ahead of the new piece's
// rendering, what it passed is dropped and the rest still lands in its place.
TEST(SampleRing, FramesPutBehindTheReaderAreDropped) {
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> fading = Counting(0, 100);
  ring.Put(0, fading.data(), 100);
  const std::vector<float> ones(2 * 10, 1.0f);
  ASSERT_EQ(ring.PutAtReader(ones.data(), 10), 0u);
  std::vector<float> out(2 * 100);
  ring.Pull(out.data(), 50);
  const std::vector<float> more(2 * 50, 1000.0f);
  ring.Put(10, more.data(), 50);
  ASSERT_EQ(ring.Pull(out.data(), 20).frames, 20);
  EXPECT_EQ(out[0], 51.0f + 1000.0f) << "frame 50: the fade and the new piece's 41st frame";
  EXPECT_EQ(out[2 * 9], 60.0f + 1000.0f);
  EXPECT_EQ(out[2 * 10], 61.0f) << "past the new piece: the fade alone";
}

// A stop fades what was rendered ahead from the reader on, to silence a
// fade's length later, along a curve without a corner at either end (a
// corner is a click); nothing beyond it is heard.
TEST(SampleRing, AFadeOutFallsSmoothlyToSilenceFromTheReader) {
  constexpr int kFade = 400;
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> level(2 * kCapacity, 0.5f);
  ring.Put(0, level.data(), kCapacity);
  std::vector<float> out(2 * kCapacity, -1.0f);
  ring.Pull(out.data(), 100);
  EXPECT_EQ(ring.FadeOut(kFade), 100u);
  EXPECT_EQ(ring.Buffered(), kFade);
  ASSERT_EQ(ring.Pull(out.data(), kCapacity).frames, kFade);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_NEAR(out[2 * (kFade / 2)], 0.25f, 1e-6);
  float largestStep = 0.0f;
  for (int i = 1; i < kFade; ++i) {
    ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << i;
    ASSERT_EQ(out[2 * i], out[2 * i + 1]);
    largestStep = std::max(largestStep, out[2 * (i - 1)] - out[2 * i]);
  }
  // A straight line would step 0.5 / 400 every frame; the curve's steepest is pi/2 times that, its ends far gentler.
  EXPECT_LT(largestStep, 1.6f * 0.5f / kFade);
  EXPECT_LT(out[0] - out[2], 0.01f * 0.5f / kFade);
  EXPECT_LT(out[2 * (kFade - 1)], 0.01f * 0.5f / kFade * 2);
  for (int i = kFade; i < kCapacity; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
}

TEST(SampleRing, RefusesAMarkOutsideTheRingAndAPutPastIt) {
  for (const auto& [capacity, mark] : {std::pair{1000, 1000}, std::pair{1000, 0}, std::pair{10, 20}}) {
    EXPECT_THROW(SampleRing(capacity, mark), std::invalid_argument) << capacity << " " << mark;
  }
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> frames = Counting(0, kCapacity + 1);
  EXPECT_THROW(ring.Put(0, frames.data(), kCapacity + 1), std::logic_error);
  EXPECT_THROW(ring.Put(5, frames.data(), 1), std::logic_error) << "a gap after what is written";
}

}  // namespace
}  // namespace velmora::platform
