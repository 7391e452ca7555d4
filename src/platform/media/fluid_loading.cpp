// The sequencer's worker: the SoundFont read in the background, each open
// piece's instruments read into memory, and those no piece holds let go of.
#include <malloc.h>

#include <algorithm>
#include <new>
#include <string>
#include <system_error>

#include "platform/media/fluid_engine.h"
#include "platform/process.h"

namespace velmora::platform {

namespace {

// The synthesizer crashes, rather than fail, when an allocation fails while it
// reads a SoundFont, so under a memory limit it reads only with room to spare.
// Measured with FluidR3 (148 MB) in the program under a limit: 49 MB of the
// room goes while it loads for dynamic sample loading and the window comes up
// beside it; the largest instrument's samples take 6 MB. Whole, a SoundFont
// takes its file's size more.
constexpr std::uintmax_t kSoundFontRoomBytes = 64u << 20;
constexpr std::size_t kInstrumentRoomBytes = 24u << 20;

bool RoomFor(std::uintmax_t bytes) {
  const std::optional<std::size_t> left = AddressSpaceLeft();
  return !left || *left >= bytes;
}

// The preset a program change on a channel ends up selecting, following the
// synthesizer's own fallbacks, so that the one pinned is the one played.
std::optional<std::pair<int, int>> ResolvePreset(fluid_sfont_t* sfont, const SmfPreset& preset) {
  const auto exists = [sfont](int bank, int program) {
    return fluid_sfont_get_preset(sfont, bank, program) != nullptr;
  };
  if (exists(preset.bank, preset.program)) return std::pair{preset.bank, preset.program};
  if (preset.percussion) {
    if (exists(kPercussionBank, 0)) return std::pair{kPercussionBank, 0};
    return std::nullopt;
  }
  if (exists(0, preset.program)) return std::pair{0, preset.program};
  if (exists(0, 0)) return std::pair{0, 0};
  return std::nullopt;
}

}  // namespace

std::unique_ptr<FluidSequencer::Engine> FluidSequencer::LoadEngine(const Options& options,
                                                                   const std::filesystem::path& soundFont) {
  auto engine = std::make_unique<Engine>();
  engine->settings.reset(new_fluid_settings());
  if (!engine->settings) {
    engine->problem = "the synthesizer could not start";
    return engine;
  }
  fluid_settings_t* settings = engine->settings.get();
  fluid_settings_setnum(settings, "synth.sample-rate", FluidSequencer::kSampleRate);
  fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
  fluid_settings_setnum(settings, "synth.gain", 0.8);  // FluidSynth's own 0.2 left the music 12 dB too quiet
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", options.dynamicSampleLoading ? 1 : 0);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setint(settings, "synth.reverb.active", options.reverbAndChorus ? 1 : 0);
  fluid_settings_setint(settings, "synth.chorus.active", options.reverbAndChorus ? 1 : 0);
  // Players advance with the samples the synthesizer renders, not with the wall clock.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  // StartPlayer resets the synthesizer itself, so that what it sets afterwards stays.
  fluid_settings_setint(settings, "player.reset-synth", 0);
  engine->synth.reset(new_fluid_synth(settings));
  if (!engine->synth) {
    engine->problem = "the synthesizer could not start";
    return engine;
  }
  std::error_code error;
  const std::uintmax_t fileBytes = std::filesystem::file_size(soundFont, error);
  if (!RoomFor(kSoundFontRoomBytes + (options.dynamicSampleLoading || error ? 0 : fileBytes))) {
    engine->problem = "the SoundFont " + soundFont.string() + " could not be loaded: not enough memory";
    return engine;
  }
  engine->soundFontId = fluid_synth_sfload(engine->synth.get(), soundFont.c_str(), 1);
  if (engine->soundFontId == FLUID_FAILED) {
    engine->problem = "the SoundFont " + soundFont.string() + " could not be loaded";
    return engine;
  }
  if (options.dynamicSampleLoading) {
    for (const auto& [bank, program] : kDefaultPresets) {
      fluid_synth_pin_preset(engine->synth.get(), engine->soundFontId, bank, program);
    }
  }
  return engine;
}

// The worker: the SoundFont, then, for as long as the sequencer lives, the
// samples of what the open pieces play and the release of what none holds.
// Every sample is read and freed on this one thread, so they all come from and
// go back to one malloc arena, where a piece's samples reuse the last one's.
void FluidSequencer::Work(const std::filesystem::path& soundFont) {
  if (options_.beforeLoading) options_.beforeLoading();
  std::unique_ptr<Engine> engine;
  try {
    engine = LoadEngine(options_, soundFont);
  } catch (const std::bad_alloc&) {
    // What the load had taken has gone with it, so there is room to say so.
    engine = std::make_unique<Engine>();
    engine->problem = "the SoundFont " + soundFont.string() + " could not be loaded: not enough memory";
  }
  std::unique_lock lock(mutex_);
  if (!FinishLoading(std::move(engine))) return;
  for (;;) {
    wake_.wait(lock, [this] { return quitting_ || WorkToDo(); });
    if (quitting_) return;
    // Letting go first keeps a change of piece from holding both pieces' samples at once.
    if (pins_.AnyToUnload()) {
      ReleasePresets(lock);
    } else if (const std::optional<Piece> piece = NextToPin()) {
      LoadNextPreset(lock, *piece);
    } else {
      trimWanted_ = false;
      workerBusy_ = true;
      lock.unlock();
#ifdef __GLIBC__
      // Freed samples sit between live allocations, where free() keeps them;
      // this hands their pages back.
      malloc_trim(0);
#endif
      lock.lock();
      workerBusy_ = false;
    }
    settled_.notify_all();
  }
}

bool FluidSequencer::WorkToDo() const { return pins_.AnyToUnload() || NextToPin().has_value() || trimWanted_; }

// The piece to pin next: one asked to play first, then the others in the order opened.
std::optional<FluidSequencer::Piece> FluidSequencer::NextToPin() const {
  if (load_ != Load::kReady) return std::nullopt;
  if (pending_ && !pieces_.at(*pending_).Ready()) return pending_;
  for (const auto& [id, piece] : pieces_) {
    if (!piece.Ready()) return id;
  }
  return std::nullopt;
}

// Makes the engine the sequencer's, takes up for the pieces opened meanwhile
// what is already in memory, and starts the piece asked to play if that was all it needed.
bool FluidSequencer::FinishLoading(std::unique_ptr<Engine> engine) {
  const bool ready = engine->Ready();
  if (ready) {
    engine_ = std::move(engine);
    load_ = Load::kReady;
    if (options_.dynamicSampleLoading) {
      for (const auto& preset : kDefaultPresets) pins_.HoldForTheRun(preset);
    }
    for (auto& [id, piece] : pieces_) HoldPresetsInMemory(piece);
    if (pending_) StartIfPending(*pending_);
  } else {
    load_ = Load::kFailed;
    problem_ = engine->problem;
    pending_.reset();  // it failed to start: the piece counts as finished
  }
  settled_.notify_all();
  return ready;
}

bool FluidSequencer::AwaitSoundFont() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] { return load_ != Load::kLoading; });
  return load_ == Load::kReady;
}

void FluidSequencer::AwaitWorker() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock,
                [this] { return load_ != Load::kLoading && !workerBusy_ && (load_ == Load::kFailed || !WorkToDo()); });
}

std::size_t FluidSequencer::PresetsInMemory() {
  std::lock_guard lock(mutex_);
  return pins_.InMemory();
}

// Walks the piece's instruments while each is in memory already, holding it
// for the piece; the first that has to be read from the SoundFont, if any.
std::optional<FluidSequencer::Preset> FluidSequencer::HoldPresetsInMemory(PieceData& piece) {
  fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(engine_->synth.get(), engine_->soundFontId);
  for (; !piece.Ready(); ++piece.presetsHeld) {
    const std::optional<Preset> chosen = sfont ? ResolvePreset(sfont, piece.presets[piece.presetsHeld]) : std::nullopt;
    if (!chosen) continue;
    if (!pins_.TakeUpIfInMemory(*chosen)) return chosen;
    piece.pinned.push_back(*chosen);
  }
  return std::nullopt;
}

// Reads one instrument's samples for the piece, without mutex_: the caller's
// thread may stop, close and open pieces meanwhile.
void FluidSequencer::LoadNextPreset(std::unique_lock<std::mutex>& lock, Piece piece) {
  PieceData& data = pieces_.at(piece);
  const std::optional<Preset> needed = HoldPresetsInMemory(data);
  if (!needed) {
    StartIfPending(piece);
    return;
  }
  if (!RoomFor(kInstrumentRoomBytes)) {
    GiveUpForMemory();
    return;
  }
  fluid_synth_t* synth = engine_->synth.get();
  const int soundFontId = engine_->soundFontId;
  workerBusy_ = true;
  lock.unlock();
  if (options_.beforePinning) options_.beforePinning();
  {
    RenderAhead::SourceLock source(ahead_);
    // Loading samples reads the SoundFont file: here, not on the caller's thread nor in the audio callback.
    fluid_synth_pin_preset(synth, soundFontId, needed->first, needed->second);
  }
  lock.lock();
  workerBusy_ = false;
  const auto found = pieces_.find(piece);
  if (found == pieces_.end()) {
    // Closed meanwhile. No other piece can hold the preset: a preset nobody
    // holds is pinned only here, one at a time.
    pins_.ReadForNobody(*needed);
    return;
  }
  pins_.ReadFor(*needed);
  found->second.pinned.push_back(*needed);
  ++found->second.presetsHeld;
  if (found->second.Ready()) StartIfPending(piece);
}

// No room for the next instrument: from now on the music is silent, as if the
// SoundFont had not loaded, and the caller's thread says so once.
void FluidSequencer::GiveUpForMemory() {
  if (playing_) StopPlayback();
  pending_.reset();
  load_ = Load::kFailed;
  problem_ = "not enough memory for the SoundFont's instruments";
  settled_.notify_all();
}

// Lets go of the samples of instruments no open piece holds. Close has reset
// the channels already, so the samples are freed here rather than later in the callback.
void FluidSequencer::ReleasePresets(std::unique_lock<std::mutex>& lock) {
  const std::set<Preset> released = pins_.TakeToUnload();
  fluid_synth_t* synth = engine_->synth.get();
  const int soundFontId = engine_->soundFontId;
  workerBusy_ = true;
  lock.unlock();
  {
    RenderAhead::SourceLock source(ahead_);
    for (const auto& [bank, program] : released) fluid_synth_unpin_preset(synth, soundFontId, bank, program);
  }
  lock.lock();
  workerBusy_ = false;
  trimWanted_ = true;
}

}  // namespace velmora::platform
