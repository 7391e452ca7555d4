#include "platform/media/sample_ring.h"

#include <gtest/gtest.h>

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

TEST(SampleRing, AStartDropsWhatWasAheadAndIsPlacedAtTheReader) {
  SampleRing ring(kCapacity, kMark);
  const std::vector<float> first = Counting(0, 500);
  ring.Put(0, first.data(), 500);
  std::vector<float> out(2 * 500);
  ring.Pull(out.data(), 100);
  const std::vector<float> second = Counting(100000, 50);
  EXPECT_EQ(ring.PutAtReader(second.data(), 50), 100u);
  EXPECT_EQ(ring.Buffered(), 50);
  ASSERT_EQ(ring.Pull(out.data(), 60).frames, 50);
  EXPECT_EQ(out[0], 100001.0f) << "nothing of the first is heard after the start";
  ring.DropAhead();
  EXPECT_EQ(ring.Pull(out.data(), 10).frames, 0);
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
