// The sound between the synthesizer's thread and whoever plays it: the audio
// device's callback, or offline the caller. Frames are numbered along one
// stream that never goes back; the thread that renders writes ahead of the
// reader, and the reader only copies. One mutex, held for copies alone.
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
  // Puts `frames` frames at stream position `at`, the end of what is written,
  // ending at most capacity frames past the reader.
  void Put(std::uint64_t at, const float* interleavedStereo, int frames);
  // Drops what is written past the reader and puts `frames` frames there;
  // returns the position they start at.
  std::uint64_t PutAtReader(const float* interleavedStereo, int frames);
  // Drops what is written past the reader: nothing of it is heard.
  void DropAhead();

  int capacityFrames() const { return capacity_; }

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
