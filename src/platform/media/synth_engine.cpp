#include "platform/media/synth_engine.h"

#include <fluidsynth.h>
#include <glib.h>

#include <array>
#include <new>
#include <system_error>

#include "platform/media/preset_choice.h"
#include "platform/process.h"

namespace velmora::platform {

namespace {

// Enough for our arrangements; it also bounds the cost of a file that strikes
// thousands of notes at once.
constexpr int kPolyphony = 64;
constexpr int kChorusDepthController = 93;

// The synthesizer crashes, rather than fail, when an allocation fails while it
// reads a SoundFont, so under a memory limit it reads only with room to spare.
// Measured with FluidR3 (148 MB) in the program under a limit: 49 MB of the
// room goes while it loads for dynamic sample loading and the window comes up
// beside it. Whole, a SoundFont takes its file's size more.
constexpr std::uintmax_t kSoundFontRoomBytes = 64u << 20;

bool RoomFor(std::uintmax_t bytes) {
  const std::optional<std::size_t> left = AddressSpaceLeft();
  return !left || *left >= bytes;
}

// Called between two renderings. A voice sends to the chorus by its
// instrument's own setting or by its channel's chorus depth.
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

void SynthEngine::SilenceLogs() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  // A SoundFont the synthesizer cannot read is tried as a DLS bank too, and
  // that loader speaks through glib's log, which no other part of the program uses.
  g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
}

SynthEngine::Loaded SynthEngine::Load(const Settings& settings, const std::filesystem::path& soundFont) {
  const std::string cannotLoad = "the SoundFont " + soundFont.string() + " could not be loaded";
  std::unique_ptr<SynthEngine> engine(new SynthEngine);
  engine->settings_ = settings;
  try {
    engine->fluidSettings_ = new_fluid_settings();
    if (!engine->fluidSettings_) return {nullptr, "the synthesizer could not start"};
    fluid_settings_t* fluid = engine->fluidSettings_;
    fluid_settings_setnum(fluid, "synth.sample-rate", kSynthSampleRate);
    fluid_settings_setint(fluid, "synth.polyphony", kPolyphony);
    fluid_settings_setnum(fluid, "synth.gain", 0.8);  // FluidSynth's own 0.2 left the music 12 dB too quiet
    fluid_settings_setint(fluid, "synth.dynamic-sample-loading", settings.dynamicSampleLoading ? 1 : 0);
    fluid_settings_setint(fluid, "synth.lock-memory", 0);
    fluid_settings_setint(fluid, "synth.reverb.active", settings.reverbAndChorus ? 1 : 0);
    fluid_settings_setint(fluid, "synth.chorus.active", settings.reverbAndChorus ? 1 : 0);
    engine->synth_ = new_fluid_synth(fluid);
    if (!engine->synth_) return {nullptr, "the synthesizer could not start"};
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(soundFont, error);
    if (!RoomFor(kSoundFontRoomBytes + (settings.dynamicSampleLoading || error ? 0 : fileBytes))) {
      return {nullptr, cannotLoad + ": not enough memory"};
    }
    engine->soundFontId_ =
        fluid_synth_sfload(engine->synth_, reinterpret_cast<const char*>(soundFont.u8string().c_str()), 1);
    if (engine->soundFontId_ == FLUID_FAILED) return {nullptr, cannotLoad};
    if (settings.dynamicSampleLoading) {
      for (const auto& preset : kDefaultPresets) engine->Pin(preset);
    }
  } catch (const std::bad_alloc&) {
    // What the load had taken has gone with it, so there is room to say so.
    return {nullptr, cannotLoad + ": not enough memory"};
  }
  return {std::move(engine), {}};
}

SynthEngine::~SynthEngine() {
  if (synth_) delete_fluid_synth(synth_);
  if (fluidSettings_) delete_fluid_settings(fluidSettings_);
}

std::optional<PresetPins::Preset> SynthEngine::Resolve(const SmfPreset& preset) const {
  fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth_, soundFontId_);
  if (!sfont) return std::nullopt;
  return ChoosePreset(
      preset, [sfont](int bank, int program) { return fluid_sfont_get_preset(sfont, bank, program) != nullptr; });
}

void SynthEngine::Pin(PresetPins::Preset preset) {
  fluid_synth_pin_preset(synth_, soundFontId_, preset.first, preset.second);
}

void SynthEngine::Unpin(PresetPins::Preset preset) {
  fluid_synth_unpin_preset(synth_, soundFontId_, preset.first, preset.second);
}

void SynthEngine::Reset() {
  fluid_synth_system_reset(synth_);
  // Measured: after a reset the voices silenced a moment ago are heard again
  // in their release, so they are silenced once more.
  fluid_synth_all_sounds_off(synth_, -1);
  DropABlock();
}

void SynthEngine::SilenceVoices() {
  fluid_synth_all_sounds_off(synth_, -1);
  DropABlock();
}

// What the synthesizer was told between two renderings takes effect in the
// next block; a block rendered and dropped, so that nothing of it is heard
// with what is sent next.
void SynthEngine::DropABlock() {
  std::array<float, 2 * 64> block{};
  Write(block.data(), 64);
}

void SynthEngine::ResetForPiece() {
  Reset();
  // Measured on our pieces: linear interpolation renders in a fifth less time
  // than the default fourth-order one, and differs from it by less than -45 dB.
  fluid_synth_set_interp_method(synth_, -1, FLUID_INTERP_LINEAR);
  // Off until a voice sends to it: see TurnChorusOnIfUsed.
  fluid_synth_chorus_on(synth_, -1, 0);
  chorusOn_ = false;
}

void SynthEngine::TurnChorusOnIfUsed() {
  if (settings_.reverbAndChorus && !chorusOn_ && AnyVoiceSendsToChorus(synth_)) {
    fluid_synth_chorus_on(synth_, -1, 1);
    chorusOn_ = true;
  }
}

void SynthEngine::Send(const SmfEvent& event, const std::uint8_t* bytes) {
  const int channel = event.status & 0x0F;
  const int a = event.data[0];
  const int b = event.data[1];
  switch (event.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, channel, a);
      break;
    case 0x90:
      fluid_synth_noteon(synth_, channel, a, b);  // velocity 0 is a note off
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth_, channel, a, b);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, channel, a, b);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, channel, a);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth_, channel, a);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(synth_, channel, (b << 7) | a);
      break;
    default:
      fluid_synth_sysex(synth_, reinterpret_cast<const char*>(bytes + event.sysexAt),
                        static_cast<int>(event.sysexLength), nullptr, nullptr, nullptr, 0);
      break;
  }
}

void SynthEngine::Write(float* interleavedStereo, int frames) {
  fluid_synth_write_float(synth_, frames, interleavedStereo, 0, 2, interleavedStereo, 1, 2);
}

}  // namespace velmora::platform
