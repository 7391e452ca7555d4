// What the FluidSynth sequencer's files share: the synthesizer and its
// SoundFont, and the figures they are set up with.
#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/media/fluid_sequencer.h"

namespace velmora::platform {

// Enough for our arrangements; it also bounds the cost of a file that strikes
// thousands of notes at once.
constexpr int kPolyphony = 64;
// About 93 ms a period: nothing for music that starts on a change of line, and
// the sound server wakes half as often as with 2048.
constexpr int kDeviceBufferFrames = 8192;
constexpr int kPercussionBank = 128;
constexpr int kChorusDepthController = 93;

struct SettingsDeleter {
  void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

struct FluidSequencer::Engine {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
  int soundFontId = FLUID_FAILED;
  std::string problem;  // why there is no sound, when soundFontId is FLUID_FAILED

  bool Ready() const { return synth && soundFontId != FLUID_FAILED; }
};

// The instruments every piece starts on: after a reset each channel selects one of them.
constexpr std::pair<int, int> kDefaultPresets[] = {{0, 0}, {kPercussionBank, 0}};

}  // namespace velmora::platform
