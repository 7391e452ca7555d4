// Sound rendered ahead of what the audio device plays. The synthesizer then
// runs in one burst every few seconds instead of at every device period:
// woken cold twenty times a second, the same rendering took 1.5 to 2 times
// the CPU time on a busy machine (on a quiet one, about the same). The device
// callback only copies what is ready.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::platform {

class RenderAhead {
 public:
  // Fills `frames` interleaved stereo frames; always called with the source locked.
  using Render = std::function<void(float* interleavedStereo, int frames)>;

  struct Config {
    int capacityFrames;     // how far ahead the sound may be
    int refillBelowFrames;  // a burst starts when less than this is left
    int sliceFrames;        // the source is let go between slices
  };

  // Throws std::invalid_argument unless a slice fits above the refill level:
  // otherwise a woken renderer could render nothing and would wake again at once.
  RenderAhead(Render render, Config config);
  ~RenderAhead();

  RenderAhead(const RenderAhead&) = delete;
  RenderAhead& operator=(const RenderAhead&) = delete;

  // Everything that touches the source, the renderer included, holds this. A
  // thread that asks for it is let in at the renderer's next slice, however
  // long the burst.
  class SourceLock {
   public:
    explicit SourceLock(RenderAhead& ahead);
    ~SourceLock();
    SourceLock(const SourceLock&) = delete;
    SourceLock& operator=(const SourceLock&) = delete;

   private:
    RenderAhead& ahead_;
  };

  // Starts the rendering thread. Without it nothing is rendered ahead and the
  // owner renders with RenderNow.
  void StartThread();
  // Waits for the thread to finish its slice and end; the source may go after.
  void StopThread();

  // With the source locked: what was rendered ahead is dropped, the count of
  // played frames starts again at 0, and rendering goes on from the source's
  // present state while `running`.
  void Restart(bool running);

  // The device callback: rendered frames first, silence for the rest. Returns
  // how many frames were rendered sound. The 16-bit form is for a device that
  // mixes in 16 bits, so that its sound server has nothing to convert.
  int Pull(float* interleavedStereo, int frames);
  int Pull(std::int16_t* interleavedStereo, int frames);

  // Without the thread, with the source locked: renders straight into `out`,
  // counting the frames as played.
  void RenderNow(float* interleavedStereo, int frames);

  // Frames of sound handed out since the last Restart.
  std::uint64_t Played();
  // Frames rendered and not yet handed out.
  int Buffered();

 private:
  void Run();
  template <typename Sample>
  int PullAs(Sample* interleavedStereo, int frames);
  int BufferedLocked() const { return static_cast<int>(written_ - read_); }
  // The ring's frames from frame `from` on, `frames` of them, as at most two
  // runs that do not cross its end: copy(ring address, frames before it, length).
  template <typename Copy>
  void ForEachRingRun(std::uint64_t from, int frames, Copy copy) {
    const auto capacity = static_cast<std::uint64_t>(config_.capacityFrames);
    for (int done = 0; done < frames;) {
      const auto at = static_cast<std::size_t>((from + static_cast<std::uint64_t>(done)) % capacity);
      const int run = std::min(frames - done, static_cast<int>(capacity - at));
      copy(ring_.data() + 2 * at, done, run);
      done += run;
    }
  }

  const Render render_;
  const Config config_;

  std::mutex source_;

  // Guards everything below; held only for copies, never while rendering.
  std::mutex mutex_;
  std::condition_variable wanted_;      // rendering to do, or quitting_
  std::condition_variable handedOver_;  // a thread that waited for the source has it
  int sourceWanted_ = 0;                // threads waiting for the source
  std::vector<float> ring_;             // capacityFrames interleaved stereo frames
  std::uint64_t written_ = 0;           // frames ever written, and read; their difference is what is buffered
  std::uint64_t read_ = 0;
  std::uint64_t played_ = 0;
  bool running_ = false;
  bool quitting_ = false;
  std::thread thread_;
};

}  // namespace velmora::platform
