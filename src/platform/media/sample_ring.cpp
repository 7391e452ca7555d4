#include "platform/media/sample_ring.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace velmora::platform {

namespace {

int Checked(int capacityFrames, int refillBelowFrames) {
  if (refillBelowFrames <= 0 || refillBelowFrames >= capacityFrames) {
    throw std::invalid_argument("sample ring: the refill mark must lie inside the ring");
  }
  return capacityFrames;
}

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

SampleRing::SampleRing(int capacityFrames, int refillBelowFrames)
    : capacity_(Checked(capacityFrames, refillBelowFrames)),
      refillBelow_(refillBelowFrames),
      ring_(static_cast<std::size_t>(capacityFrames) * 2) {}

float SampleRing::FadeGain(std::int64_t frame, int frames) {
  if (frame <= 0) return 1.0f;
  if (frame >= frames) return 0.0f;
  return static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(frame) / frames));
}

template <typename Run>
void SampleRing::ForEachRun(std::uint64_t from, int frames, Run run) {
  const auto capacity = static_cast<std::uint64_t>(capacity_);
  for (int done = 0; done < frames;) {
    const auto at = static_cast<int>((from + static_cast<std::uint64_t>(done)) % capacity);
    const int count = std::min(frames - done, capacity_ - at);
    run(from + static_cast<std::uint64_t>(done), done, count);
    done += count;
  }
}

template <typename Sample>
SampleRing::Pulled SampleRing::PullAs(Sample* interleavedStereo, int frames) {
  Pulled pulled{0, false};
  {
    std::lock_guard lock(mutex_);
    const int before = static_cast<int>(written_ - read_);
    pulled.frames = std::min(frames, before);
    ForEachRun(read_, pulled.frames, [&](std::uint64_t at, int done, int count) {
      CopyOut(interleavedStereo + 2 * done, At(at), 2 * count);
    });
    read_ += static_cast<std::uint64_t>(pulled.frames);
    const int left = before - pulled.frames;
    // Once as the sound crosses the mark, and once as it runs out; not at every period.
    pulled.wake = (left < refillBelow_ && before >= refillBelow_) || (left == 0 && before > 0);
  }
  std::fill(interleavedStereo + 2 * pulled.frames, interleavedStereo + 2 * frames, Sample{0});
  return pulled;
}

SampleRing::Pulled SampleRing::Pull(float* interleavedStereo, int frames) { return PullAs(interleavedStereo, frames); }
SampleRing::Pulled SampleRing::Pull(std::int16_t* interleavedStereo, int frames) {
  return PullAs(interleavedStereo, frames);
}

std::uint64_t SampleRing::ReadPosition() const {
  std::lock_guard lock(mutex_);
  return read_;
}

int SampleRing::Buffered() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(written_ - read_);
}

void SampleRing::PutLocked(std::uint64_t at, const float* interleavedStereo, int frames) {
  // The reader ran dry and went on: what it passed is too late to be heard.
  if (at < read_) {
    const auto passed = static_cast<int>(std::min<std::uint64_t>(read_ - at, static_cast<std::uint64_t>(frames)));
    interleavedStereo += 2 * passed;
    frames -= passed;
    at = read_;
  }
  const std::uint64_t limit = read_ + static_cast<std::uint64_t>(capacity_);
  if (at > written_ || at + static_cast<std::uint64_t>(frames) > limit) {
    throw std::logic_error("sample ring: a put outside the ring");
  }
  ForEachRun(at, frames, [&](std::uint64_t position, int done, int count) {
    float* ring = At(position);
    const float* from = interleavedStereo + 2 * done;
    // What is written already there is a fade still sounding: the new sound goes over it.
    const auto overlap = static_cast<int>(
        std::min<std::uint64_t>(written_ > position ? written_ - position : 0, static_cast<std::uint64_t>(count)));
    for (int i = 0; i < 2 * overlap; ++i) ring[i] += from[i];
    std::memcpy(ring + 2 * overlap, from + 2 * overlap, sizeof(float) * 2 * static_cast<std::size_t>(count - overlap));
  });
  written_ = std::max(written_, at + static_cast<std::uint64_t>(frames));
}

void SampleRing::Put(std::uint64_t at, const float* interleavedStereo, int frames) {
  std::lock_guard lock(mutex_);
  PutLocked(at, interleavedStereo, frames);
}

std::uint64_t SampleRing::PutAtReader(const float* interleavedStereo, int frames) {
  std::lock_guard lock(mutex_);
  const std::uint64_t at = read_;
  PutLocked(at, interleavedStereo, frames);
  return at;
}

std::uint64_t SampleRing::FadeOut(int fadeFrames) {
  std::lock_guard lock(mutex_);
  const std::uint64_t from = read_;
  written_ = std::min(written_, from + static_cast<std::uint64_t>(fadeFrames));
  ForEachRun(from, static_cast<int>(written_ - from), [&](std::uint64_t position, int, int count) {
    float* ring = At(position);
    for (int i = 0; i < count; ++i) {
      const float gain = FadeGain(static_cast<std::int64_t>(position - from) + i, fadeFrames);
      ring[2 * i] *= gain;
      ring[2 * i + 1] *= gain;
    }
  });
  return from;
}

}  // namespace velmora::platform
