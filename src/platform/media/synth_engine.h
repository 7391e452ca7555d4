// The FluidSynth synthesizer with its SoundFont, set up as the music wants it.
// Only the synthesizer's owner thread holds one, so nothing here locks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/media/preset_pins.h"
#include "platform/media/smf_reader.h"

struct _fluid_hashtable_t;  // NOLINT(bugprone-reserved-identifier): FluidSynth's own names, declared ahead
struct _fluid_synth_t;      // NOLINT(bugprone-reserved-identifier)

namespace velmora::platform {

constexpr int kSynthSampleRate = 44100;

// The instruments every piece starts on: after a reset each channel selects one of them.
constexpr PresetPins::Preset kDefaultPresets[] = {{0, 0}, {128, 0}};

class SynthEngine {
 public:
  struct Settings {
    // Load only the samples of the instruments a piece uses, once pinned.
    bool dynamicSampleLoading = true;
    bool reverbAndChorus = true;
  };

  // The synthesizer with `soundFont` loaded, or why there is none.
  struct Loaded {
    std::unique_ptr<SynthEngine> engine;
    std::string problem;
  };
  static Loaded Load(const Settings& settings, const std::filesystem::path& soundFont);
  // The program says in one line of its own what failed: the synthesizer's
  // and the SoundFont loaders' own complaints stay off the terminal.
  static void SilenceLogs();

  ~SynthEngine();
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  // The preset a program change on a channel ends up selecting, following the
  // synthesizer's own fallbacks, so that the one pinned is the one played.
  std::optional<PresetPins::Preset> Resolve(const SmfPreset& preset) const;
  // Reading samples reads the SoundFont file.
  void Pin(PresetPins::Preset preset);
  void Unpin(PresetPins::Preset preset);

  // Every channel back to its defaults and every voice silenced at once,
  // the effects emptied: as the synthesizer was at the start.
  void Reset();
  // Every voice silenced at once, the channels as they are.
  void SilenceVoices();
  // A reset, and the settings a piece is rendered with.
  void ResetForPiece();
  // Between two slices of rendering: the chorus costs a twentieth of the
  // rendering and most pieces never send to it, so it rests until a voice does.
  void TurnChorusOnIfUsed();
  // Sends a channel or system-exclusive message; `bytes` is the piece's file.
  void Send(const SmfEvent& event, const std::uint8_t* bytes);
  // Interleaved stereo frames of what the synthesizer plays now.
  void Write(float* interleavedStereo, int frames);

  _fluid_synth_t* synth() const { return synth_; }

 private:
  SynthEngine() = default;
  void DropABlock();

  Settings settings_;
  _fluid_hashtable_t* fluidSettings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  int soundFontId_ = -1;
  // Off at every start, on from the first voice that sends to it.
  bool chorusOn_ = false;
};

}  // namespace velmora::platform
