#include "platform/media/render_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velmora::platform {
namespace {

// A source whose every frame is its own index, both channels alike, so that
// any frame lost, repeated or out of order shows.
struct CountingSource {
  float next = 1.0f;
  int calls = 0;
  void Render(float* out, int frames) {
    ++calls;
    for (int i = 0; i < frames; ++i) {
      out[2 * i] = out[2 * i + 1] = next;
      next += 1.0f;
    }
  }
};

constexpr RenderAhead::Config kSmall{1000, 400, 64};

bool WaitFor(RenderAhead& ahead, int frames) {
  for (int i = 0; i < 2000; ++i) {
    if (ahead.Buffered() >= frames) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The renderer's thread, rendering from a fresh start as a piece's first Play does.
void StartPlaying(RenderAhead& ahead) {
  ahead.StartThread();
  RenderAhead::SourceLock lock(ahead);
  ahead.Restart(true);
}

// The largest multiple of the slice that fits: what a burst fills up to.
constexpr int kFull = kSmall.capacityFrames / kSmall.sliceFrames * kSmall.sliceFrames;

TEST(RenderAhead, HandsOutEveryFrameOnceInOrderAcrossTheRingsEnd) {
  CountingSource source;
  RenderAhead ahead([&](float* out, int frames) { source.Render(out, frames); }, kSmall);
  StartPlaying(ahead);
  float expected = 1.0f;
  std::vector<float> out;
  // Odd sizes, many times round the ring, each pull waiting for what it needs.
  for (int pull : {1, 37, 300, 999, 5, 450, 333, 777, 128, 600, 1, 999}) {
    const int wanted = std::min(pull, kSmall.refillBelowFrames);
    ASSERT_TRUE(WaitFor(ahead, wanted)) << "no refill";
    out.assign(static_cast<std::size_t>(pull) * 2, -1.0f);
    const int ready = ahead.Pull(out.data(), pull);
    ASSERT_GE(ready, wanted);
    for (int i = 0; i < ready; ++i) {
      ASSERT_EQ(out[2 * i], expected) << "frame " << i << " of a pull of " << pull;
      ASSERT_EQ(out[2 * i + 1], expected);
      expected += 1.0f;
    }
    for (int i = ready; i < pull; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "past what was ready: silence";
  }
  EXPECT_EQ(ahead.Played(), static_cast<std::uint64_t>(expected - 1.0f));
}

// A device that mixes in 16 bits gets the same frames, scaled to full range,
// rounded, and held at full scale where the float sound goes past it.
TEST(RenderAhead, SixteenBitPullsScaleRoundAndClampTheSameFrames) {
  constexpr float kLevels[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 1.0f / 32767.0f, 0.49f / 32767.0f};
  constexpr std::int16_t kExpected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 1, 0};
  constexpr int kCount = static_cast<int>(std::size(kLevels));
  int at = 0;
  RenderAhead ahead(
      [&](float* out, int frames) {
        for (int i = 0; i < frames; ++i, ++at) out[2 * i] = out[2 * i + 1] = at < kCount ? kLevels[at] : 0.25f;
      },
      kSmall);
  StartPlaying(ahead);
  ASSERT_TRUE(WaitFor(ahead, kCount));
  std::vector<std::int16_t> out(2 * kCount, 99);
  ASSERT_EQ(ahead.Pull(out.data(), kCount), kCount);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(out[2 * i], kExpected[i]) << "level " << kLevels[i];
    EXPECT_EQ(out[2 * i + 1], kExpected[i]);
  }
  // Past what is ready the device hears silence, as with floats.
  RenderAhead idle([](float*, int) {}, kSmall);
  std::vector<std::int16_t> silent(8, 99);
  EXPECT_EQ(idle.Pull(silent.data(), 4), 0);
  EXPECT_EQ(silent, std::vector<std::int16_t>(8, 0));
}

TEST(RenderAhead, RestartDropsWhatWasAheadAndStoppedIsSilentAndUncounted) {
  CountingSource source;
  RenderAhead ahead([&](float* out, int frames) { source.Render(out, frames); }, kSmall);
  StartPlaying(ahead);
  ASSERT_TRUE(WaitFor(ahead, kFull));
  std::vector<float> out(200);
  ASSERT_EQ(ahead.Pull(out.data(), 100), 100);
  {
    // As a new piece starts: the source jumps, and nothing of before is heard.
    RenderAhead::SourceLock lock(ahead);
    source.next = 100000.0f;
    ahead.Restart(true);
  }
  EXPECT_EQ(ahead.Played(), 0u);
  ASSERT_TRUE(WaitFor(ahead, 1));
  ASSERT_EQ(ahead.Pull(out.data(), 1), 1);
  EXPECT_EQ(out[0], 100000.0f);
  {
    RenderAhead::SourceLock lock(ahead);
    ahead.Restart(false);
  }
  const int calls = source.calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  out.assign(200, -1.0f);
  EXPECT_EQ(ahead.Pull(out.data(), 100), 0);
  EXPECT_EQ(out, std::vector<float>(200, 0.0f));
  EXPECT_EQ(ahead.Played(), 0u);
  EXPECT_EQ(source.calls, calls) << "nothing is rendered while stopped";
}

TEST(RenderAhead, RendersInBurstsOnlyOnceBelowTheMark) {
  CountingSource source;
  RenderAhead ahead([&](float* out, int frames) { source.Render(out, frames); }, kSmall);
  StartPlaying(ahead);
  ASSERT_TRUE(WaitFor(ahead, kFull));
  std::vector<float> out(2 * kFull);
  // Down to the mark and not below it: no rendering.
  int calls = source.calls;
  ASSERT_EQ(ahead.Pull(out.data(), kFull - kSmall.refillBelowFrames), kFull - kSmall.refillBelowFrames);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(source.calls, calls);
  EXPECT_EQ(ahead.Buffered(), kSmall.refillBelowFrames);
  // One frame below it: a burst fills the buffer again.
  ASSERT_EQ(ahead.Pull(out.data(), 1), 1);
  ASSERT_TRUE(WaitFor(ahead, kFull - kSmall.sliceFrames + 1));
  EXPECT_GT(source.calls, calls + 1);
}

TEST(RenderAhead, AThreadAskingForTheSourceGetsItBetweenSlicesOfABurst) {
  // A burst of up to 99 slices, slowed so that it is still going when the test
  // asks; counted, not timed: once asked, the renderer finishes at most the
  // slice it is in and the one it may have begun as the request was made.
  CountingSource source;
  std::atomic<bool> asked{false};
  std::atomic<int> slicesAfterAsking{0};
  RenderAhead ahead(
      [&](float* out, int frames) {
        if (asked) ++slicesAfterAsking;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        source.Render(out, frames);
      },
      RenderAhead::Config{1000, 990, 10});
  StartPlaying(ahead);
  ASSERT_TRUE(WaitFor(ahead, 20));
  asked = true;
  {
    RenderAhead::SourceLock lock(ahead);
    EXPECT_LE(slicesAfterAsking.load(), 2) << "the burst was not let go of the source";
    ahead.Restart(false);
  }
}

TEST(RenderAhead, RefusesSizesThatLeaveNoRoomForASliceAboveTheRefillLevel) {
  // Such a renderer would be woken below the level and find no room to render.
  const RenderAhead::Config bad[] = {{1000, 999, 10}, {1000, 1000, 1}, {1000, 400, 0}, {100, 0, 10}};
  for (const RenderAhead::Config& config : bad) {
    EXPECT_THROW(RenderAhead([](float*, int) {}, config), std::invalid_argument)
        << config.capacityFrames << " " << config.refillBelowFrames << " " << config.sliceFrames;
  }
  EXPECT_NO_THROW(RenderAhead([](float*, int) {}, RenderAhead::Config{1000, 990, 10}));
}

TEST(RenderAhead, WithoutTheThreadRendersOnlyWhenAsked) {
  CountingSource source;
  RenderAhead ahead([&](float* out, int frames) { source.Render(out, frames); }, kSmall);
  {
    RenderAhead::SourceLock lock(ahead);
    ahead.Restart(true);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(source.calls, 0);
  std::vector<float> out(20);
  {
    RenderAhead::SourceLock lock(ahead);
    ahead.RenderNow(out.data(), 10);
  }
  EXPECT_EQ(out[18], 10.0f);
  EXPECT_EQ(ahead.Played(), 10u);
}

}  // namespace
}  // namespace velmora::platform
