// The sound between the synthesizer's thread and whoever plays it: the audio
// device's callback, or offline the caller. Frames are numbered along one
// stream that never goes back; the thread that renders writes at positions of
// its choosing ahead of the reader (adding where a fading piece is still
// there), and the reader only copies. One mutex, held for copies alone.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace velmora::platform {

class SampleRing {
 public:
  // Throws std::invalid_argument unless 0 < refillBelowFrames < capacityFrames.
  SampleRing(int capacityFrames, int refillBelowFrames);

  // --- the reader ---
  struct Pulled {
    int frames;  // rendered frames handed out; silence after them
    bool wake;   // the renderer should look: the sound just fell below the mark, or ran out
  };
  // Rendered frames first, silence for the rest. The 16-bit form is for a
  // device that mixes in 16 bits, so that its sound server has nothing to convert.
  Pulled Pull(float* interleavedStereo, int frames);
  Pulled Pull(std::int16_t* interleavedStereo, int frames);

  // --- the renderer ---
  // The frame the reader takes next.
  std::uint64_t ReadPosition() const;
  // Frames from the reader to the end of what is written.
  int Buffered() const;
  // Puts `frames` frames at stream position `at`: added to what is written
  // there already, copied past its end. Frames the reader has passed are
  // dropped. `at` is at most the end of what is written, and at + frames at
  // most capacity frames past the reader; std::logic_error otherwise.
  void Put(std::uint64_t at, const float* interleavedStereo, int frames);
  // The same, at the reader's position as it is now, which is returned.
  std::uint64_t PutAtReader(const float* interleavedStereo, int frames);
  // Fades all that is written out from the reader's position, to silence at
  // fadeFrames past it, and drops what lies beyond; returns that position.
  std::uint64_t FadeOut(int fadeFrames);

  int capacityFrames() const { return capacity_; }

  // The fade's gain `frame` frames into a fade of `frames`: 1 before it, 0
  // after it, a raised cosine between, whose slope is 0 at both ends.
  static float FadeGain(std::int64_t frame, int frames);

 private:
  template <typename Sample>
  Pulled PullAs(Sample* interleavedStereo, int frames);
  void PutLocked(std::uint64_t at, const float* interleavedStereo, int frames);
  float* At(std::uint64_t position) { return ring_.data() + 2 * (position % static_cast<std::uint64_t>(capacity_)); }
  // Calls run(position, first frame, count) over [from, from + frames) in runs
  // that do not cross the ring's end.
  template <typename Run>
  void ForEachRun(std::uint64_t from, int frames, Run run);

  const int capacity_;
  const int refillBelow_;
  mutable std::mutex mutex_;
  std::vector<float> ring_;
  std::uint64_t read_ = 0;     // frames ever handed to the reader
  std::uint64_t written_ = 0;  // the end of what is written; at least read_
};

}  // namespace velmora::platform
