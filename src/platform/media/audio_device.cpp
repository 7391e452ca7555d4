#include "platform/media/audio_device.h"

#include <SDL.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>

namespace velmora::platform {

namespace {

#ifdef _WIN32
// Windows' audio drivers print nothing of their own.
struct QuietStderr {
  QuietStderr() {}
};
#else
// With no sound card, SDL's ALSA probing prints ALSA's own complaints on
// stderr; the program reports the missing device in one line of its own.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
#endif

}  // namespace

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A sound server that mixes in 16 bits (PulseAudio's default) is handed 16
// bits: converting our floats for it cost the server more than the synthesizer
// cost us. Where the device tells nothing of itself (ALSA, the disk driver),
// floats as ever.
std::uint16_t AudioDevice::PreferredFormat() {
  char* name = nullptr;
  SDL_AudioSpec preferred{};
  const bool known = SDL_GetDefaultAudioInfo(&name, &preferred, 0) == 0;
  SDL_free(name);
  if (known && !SDL_AUDIO_ISFLOAT(preferred.format) && SDL_AUDIO_BITSIZE(preferred.format) == 16) return AUDIO_S16SYS;
  return AUDIO_F32SYS;
}

bool AudioDevice::Open(std::function<void()> wake, std::string& error) {
  if (tried_) return device_ != 0;
  tried_ = true;
  wake_ = std::move(wake);
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = PreferredFormat();
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  sixteenBit_ = have.format == AUDIO_S16SYS;
  return true;
}

void AudioDevice::SetRunning(bool running) {
  if (device_ == 0 || running == running_.exchange(running)) return;
  SDL_PauseAudioDevice(device_, running ? 0 : 1);
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  const SampleRing::Pulled pulled =
      device->sixteenBit_
          ? device->ring_.Pull(reinterpret_cast<std::int16_t*>(stream),
                               length / static_cast<int>(2 * sizeof(std::int16_t)))
          : device->ring_.Pull(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
  if (pulled.wake) device->wake_();
}

}  // namespace velmora::platform
