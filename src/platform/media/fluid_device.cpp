// The sequencer's sound: the audio device, opened as the sound server likes
// it, and the synthesizer rendered ahead into what the device plays.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/media/fluid_engine.h"

namespace velmora::platform {

namespace {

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

// Called between two renderings, on the thread that renders. A voice sends to
// the chorus by its instrument's own setting or by its channel's chorus depth.
bool AnyVoiceSendsToChorus(fluid_synth_t* synth) {
  std::array<fluid_voice_t*, kPolyphony> voices{};
  fluid_synth_get_voicelist(synth, voices.data(), kPolyphony, -1);
  for (fluid_voice_t* voice : voices) {
    if (voice == nullptr) break;
    int depth = 0;
    if (fluid_voice_gen_get(voice, GEN_CHORUSSEND) > 0.0f ||
        (fluid_synth_get_cc(synth, fluid_voice_get_channel(voice), kChorusDepthController, &depth) == FLUID_OK &&
         depth > 0)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A sound server that mixes in 16 bits (PulseAudio's default) is handed 16
// bits: converting our floats for it cost the server more than the synthesizer
// cost us. Where the device tells nothing of itself (ALSA, the disk driver),
// floats as ever.
std::uint16_t FluidSequencer::PreferredFormat() {
  char* name = nullptr;
  SDL_AudioSpec preferred{};
  const bool known = SDL_GetDefaultAudioInfo(&name, &preferred, 0) == 0;
  SDL_free(name);
  if (known && !SDL_AUDIO_ISFLOAT(preferred.format) && SDL_AUDIO_BITSIZE(preferred.format) == 16) return AUDIO_S16SYS;
  return AUDIO_F32SYS;
}

bool FluidSequencer::EnsureDevice() {
  if (options_.output == Output::kOffline || device_ != 0) return true;
  if (deviceFailed_) return false;
  std::string error;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
    } else {
      audioSubsystem_ = true;
      SDL_AudioSpec want{};
      want.freq = kSampleRate;
      want.format = PreferredFormat();
      want.channels = 2;
      want.samples = kDeviceBufferFrames;
      want.callback = &FluidSequencer::AudioCallback;
      want.userdata = this;
      SDL_AudioSpec have{};
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device_ == 0) error = SDL_GetError();
      deviceSixteenBit_ = have.format == AUDIO_S16SYS;
    }
  }
  if (device_ == 0) {
    deviceFailed_ = true;
    ReportOnce("velmora: no audio device (" + error + "); the music stays silent");
    return false;
  }
  deviceRunning_ = false;  // SDL opens devices paused
  try {
    ahead_.StartThread();
  } catch (const std::system_error& e) {
    // Under a memory limit there may be no room for one more thread's stack:
    // the music is silent, as without a device, and the program goes on.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    deviceFailed_ = true;
    ReportOnce(std::string("velmora: cannot start the music's rendering thread (") + e.what() +
               "); the music stays silent");
    return false;
  }
  return true;
}

void FluidSequencer::SetDeviceRunning(bool running) {
  if (device_ == 0 || running == deviceRunning_) return;
  SDL_PauseAudioDevice(device_, running ? 0 : 1);
  deviceRunning_ = running;
}

void FluidSequencer::Render(std::span<float> interleavedStereo) {
  std::unique_lock lock(mutex_);
  if (options_.output == Output::kOffline && load_ == Load::kReady) {
    settled_.wait(lock, [this] { return !pending_; });
    RenderAhead::SourceLock source(ahead_);
    ahead_.RenderNow(interleavedStereo.data(), static_cast<int>(interleavedStereo.size() / 2));
  } else {
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
  }
}

void FluidSequencer::RenderFrames(float* interleavedStereo, int frames) {
  fluid_synth_t* synth = engine_->synth.get();
  if (options_.reverbAndChorus && !chorusOn_ && AnyVoiceSendsToChorus(synth)) {
    fluid_synth_chorus_on(synth, -1, 1);
    chorusOn_ = true;
  }
  fluid_synth_write_float(synth, frames, interleavedStereo, 0, 2, interleavedStereo, 1, 2);
}

void FluidSequencer::AudioCallback(void* self, std::uint8_t* stream, int length) {
  auto* sequencer = static_cast<FluidSequencer*>(self);
  if (sequencer->deviceSixteenBit_) {
    sequencer->ahead_.Pull(reinterpret_cast<std::int16_t*>(stream),
                           length / static_cast<int>(2 * sizeof(std::int16_t)));
  } else {
    sequencer->ahead_.Pull(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
  }
}

}  // namespace velmora::platform
