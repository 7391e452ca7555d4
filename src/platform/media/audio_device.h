// The SDL audio device the music plays on, opened as the sound server likes
// it. Its callback only copies what the synthesizer's owner has rendered into
// the ring, and tells the owner when the ring needs it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/media/sample_ring.h"

namespace velmora::platform {

class AudioDevice {
 public:
  // About 93 ms a period: nothing for music that starts on a change of line, and
  // the sound server wakes half as often as with 2048.
  static constexpr int kBufferFrames = 8192;

  AudioDevice(SampleRing& ring, int sampleRate) : ring_(ring), sampleRate_(sampleRate) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device, paused, on the first call; later calls say how that went.
  // `wake` is called from the device's own thread. On failure, why.
  bool Open(std::function<void()> wake, std::string& error);
  // Any thread: runs the device, or pauses it. Nothing without a device.
  void SetRunning(bool running);

 private:
  static void Callback(void* self, std::uint8_t* stream, int length);
  static std::uint16_t PreferredFormat();

  SampleRing& ring_;
  const int sampleRate_;
  std::function<void()> wake_;
  bool tried_ = false;
  bool subsystem_ = false;
  std::uint32_t device_ = 0;
  bool sixteenBit_ = false;  // set before the device runs, read by its callback
  std::atomic<bool> running_ = false;
};

}  // namespace velmora::platform
