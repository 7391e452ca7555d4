#include "platform/media/render_ahead.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace velmora::platform {

namespace {

const RenderAhead::Config& Checked(const RenderAhead::Config& config) {
  if (config.sliceFrames <= 0 || config.refillBelowFrames <= 0 ||
      config.capacityFrames - config.refillBelowFrames < config.sliceFrames) {
    throw std::invalid_argument("render-ahead: no room for a slice above the refill level");
  }
  return config;
}

}  // namespace

RenderAhead::RenderAhead(Render render, Config config)
    : render_(std::move(render)),
      config_(Checked(config)),
      ring_(static_cast<std::size_t>(config.capacityFrames) * 2) {}

RenderAhead::~RenderAhead() { StopThread(); }

void RenderAhead::StopThread() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wanted_.notify_all();
  if (thread_.joinable()) thread_.join();
}

RenderAhead::SourceLock::SourceLock(RenderAhead& ahead) : ahead_(ahead) {
  {
    std::lock_guard lock(ahead_.mutex_);
    ++ahead_.sourceWanted_;
  }
  ahead_.source_.lock();
  {
    std::lock_guard lock(ahead_.mutex_);
    --ahead_.sourceWanted_;
  }
  ahead_.handedOver_.notify_all();
}

RenderAhead::SourceLock::~SourceLock() { ahead_.source_.unlock(); }

void RenderAhead::StartThread() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void RenderAhead::Restart(bool running) {
  {
    std::lock_guard lock(mutex_);
    read_ = written_;
    played_ = 0;
    running_ = running;
  }
  wanted_.notify_one();
}

namespace {

void CopyOut(float* out, const float* ring, int samples) {
  std::memcpy(out, ring, sizeof(float) * static_cast<std::size_t>(samples));
}

void CopyOut(std::int16_t* out, const float* ring, int samples) {
  for (int i = 0; i < samples; ++i) {
    const float scaled = std::clamp(ring[i], -1.0f, 1.0f) * 32767.0f;
    out[i] = static_cast<std::int16_t>(std::lrint(scaled));
  }
}

}  // namespace

template <typename Sample>
int RenderAhead::PullAs(Sample* interleavedStereo, int frames) {
  int got = 0;
  bool refill = false;
  {
    std::lock_guard lock(mutex_);
    got = std::min(frames, BufferedLocked());
    ForEachRingRun(read_, got,
                   [&](float* ring, int done, int run) { CopyOut(interleavedStereo + 2 * done, ring, 2 * run); });
    read_ += static_cast<std::uint64_t>(got);
    played_ += static_cast<std::uint64_t>(got);
    // Woken once, as the buffer crosses the mark, not at every period.
    const int left = BufferedLocked();
    refill = running_ && left < config_.refillBelowFrames && left + got >= config_.refillBelowFrames;
  }
  std::fill(interleavedStereo + 2 * got, interleavedStereo + 2 * frames, Sample{0});
  if (refill) wanted_.notify_one();
  return got;
}

int RenderAhead::Pull(float* interleavedStereo, int frames) { return PullAs(interleavedStereo, frames); }
int RenderAhead::Pull(std::int16_t* interleavedStereo, int frames) { return PullAs(interleavedStereo, frames); }

void RenderAhead::RenderNow(float* interleavedStereo, int frames) {
  render_(interleavedStereo, frames);
  std::lock_guard lock(mutex_);
  played_ += static_cast<std::uint64_t>(frames);
}

std::uint64_t RenderAhead::Played() {
  std::lock_guard lock(mutex_);
  return played_;
}

int RenderAhead::Buffered() {
  std::lock_guard lock(mutex_);
  return BufferedLocked();
}

void RenderAhead::Run() {
  const int slice = std::min(config_.sliceFrames, config_.capacityFrames);
  std::vector<float> rendered(static_cast<std::size_t>(slice) * 2);
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wanted_.wait(lock, [&] { return quitting_ || (running_ && BufferedLocked() < config_.refillBelowFrames); });
      if (quitting_) return;
    }
    // A burst: slice after slice until the buffer is full. Restart needs the
    // source, so nothing rendered under it can be of a state gone since.
    for (;;) {
      {
        SourceLock source(*this);
        {
          std::lock_guard lock(mutex_);
          if (quitting_ || !running_ || config_.capacityFrames - BufferedLocked() < slice) break;
        }
        render_(rendered.data(), slice);
        std::lock_guard lock(mutex_);
        ForEachRingRun(written_, slice, [&](float* ring, int done, int run) {
          std::memcpy(ring, rendered.data() + 2 * done, sizeof(float) * 2 * static_cast<std::size_t>(run));
        });
        written_ += static_cast<std::uint64_t>(slice);
      }
      // Whoever waits for the source goes first.
      std::unique_lock lock(mutex_);
      handedOver_.wait(lock, [&] { return sourceWanted_ == 0 || quitting_; });
    }
  }
}

}  // namespace velmora::platform
