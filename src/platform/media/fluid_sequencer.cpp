#include "platform/media/fluid_sequencer.h"

#include <SDL.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <glib.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include "platform/media/smf_reader.h"
#include "platform/process.h"

namespace velmora::platform {

namespace {

// Enough for our arrangements; it also bounds the cost of a file that strikes
// thousands of notes at once.
constexpr int kPolyphony = 64;
// About 93 ms a period: nothing for music that starts on a change of line, and
// the sound server wakes half as often as with 2048.
constexpr int kDeviceBufferFrames = 8192;
constexpr int kPercussionBank = 128;
constexpr int kChorusDepthController = 93;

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

struct SettingsDeleter {
  void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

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

// The program says in one line of its own what failed. A SoundFont that the
// synthesizer cannot read is tried as a DLS bank too, and that loader speaks
// through glib's log, which no other part of the program uses.
void SilenceFluidLog() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
}

std::string JoinPaths(const std::vector<std::filesystem::path>& paths) {
  std::string joined;
  for (const auto& path : paths) joined += (joined.empty() ? "" : ", ") + path.string();
  return joined;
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

struct FluidSequencer::Engine {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
  int soundFontId = FLUID_FAILED;
  std::string problem;  // why there is no sound, when soundFontId is FLUID_FAILED

  bool Ready() const { return synth && soundFontId != FLUID_FAILED; }
};

namespace {

// The instruments every piece starts on: after a reset each channel selects one of them.
constexpr std::pair<int, int> kDefaultPresets[] = {{0, 0}, {kPercussionBank, 0}};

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

void FluidSequencer::PlayerDeleter::operator()(fluid_player_t* player) const { delete_fluid_player(player); }

std::vector<std::filesystem::path> FluidSequencer::DefaultSoundFonts() {
  return {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
}

FluidSequencer::FluidSequencer(Options options) : options_(std::move(options)) {
  SilenceFluidLog();
  const auto found = std::find_if(options_.soundFonts.begin(), options_.soundFonts.end(), [](const auto& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
  });
  // Without a SoundFont the first Open fails at once rather than later.
  if (found == options_.soundFonts.end()) {
    load_ = Load::kFailed;
    problem_ = "no SoundFont found (looked for " + JoinPaths(options_.soundFonts) + ")";
    return;
  }
  // The program opens and plays its first piece before its first frame; the
  // SoundFont loads meanwhile, while the window comes up.
  try {
    worker_ = std::thread([this, soundFont = *found] { Work(soundFont); });
  } catch (const std::system_error& e) {
    load_ = Load::kFailed;
    problem_ = "the SoundFont " + found->string() + " could not be loaded: no thread to load it on (" + e.what() + ")";
  }
}

FluidSequencer::~FluidSequencer() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  ahead_.StopThread();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  player_.reset();
  engine_.reset();
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

bool FluidSequencer::NoEngine() {
  if (load_ != Load::kFailed) return false;
  ReportOnce("velmora: " + problem_ + "; the music stays silent");
  return true;
}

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

void FluidSequencer::ReportOnce(const std::string& line) {
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "%s\n", line.c_str());
}

Sequencer::OpenResult FluidSequencer::Open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (NoEngine() || !EnsureDevice()) return {SequencerError::kNoOutput, 0};

  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {SequencerError::kFileNotFound, 0};
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {SequencerError::kFileNotFound, 0};
  if (size > kMaxSmfBytes) return {SequencerError::kInvalidFile, 0};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in) return {SequencerError::kFileNotFound, 0};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return {SequencerError::kFileNotFound, 0};

  std::optional<SmfPiece> smf = ReadSmf(std::move(bytes));
  if (!smf) return {SequencerError::kInvalidFile, 0};

  PieceData piece;
  // At least one period of the watcher: a piece of no length would count as
  // finished at once and be started again at every tick.
  constexpr double kMinPieceSeconds = 1.0;
  piece.lengthFrames =
      static_cast<std::uint64_t>(std::ceil(std::max(smf->lengthSeconds, kMinPieceSeconds) * kSampleRate));
  piece.bytes = std::move(smf->bytes);
  if (options_.dynamicSampleLoading) piece.presets = std::move(smf->presets);
  // What is in memory already is taken up here; the worker reads the rest.
  if (load_ == Load::kReady && HoldPresetsInMemory(piece)) wake_.notify_one();
  const Piece id = nextPiece_++;
  pieces_.emplace(id, std::move(piece));
  return {SequencerError::kNone, id};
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

void FluidSequencer::StartIfPending(Piece piece) {
  if (pending_ != piece || !pieces_.at(piece).Ready()) return;
  SetDeviceRunning(StartPlayer(piece));
}

bool FluidSequencer::PlayFromStart(Piece piece) {
  std::lock_guard lock(mutex_);
  const auto found = pieces_.find(piece);
  if (found == pieces_.end()) return false;
  if (load_ == Load::kFailed) {
    NoEngine();
    return false;
  }
  if (load_ == Load::kLoading || !found->second.Ready()) {
    // The last piece asked for is the one heard, from when it can start.
    if (playing_) StopPlayback();
    pending_ = piece;
    wake_.notify_one();
    return true;
  }
  const bool started = StartPlayer(piece);
  SetDeviceRunning(started);
  return started;
}

bool FluidSequencer::StartPlayer(Piece piece) {
  const PieceData& data = pieces_.at(piece);
  RenderAhead::SourceLock lock(ahead_);
  pending_.reset();
  player_.reset();
  playing_.reset();
  ahead_.Restart(false);
  fluid_synth_t* synth = engine_->synth.get();
  // A fresh player for every start: it begins at tick 0 with a reset synthesizer.
  fluid_synth_system_reset(synth);
  fluid_synth_all_sounds_off(synth, -1);  // see Close: the reset brings back releases
  // Measured on our pieces: linear interpolation renders in a fifth less time
  // than the default fourth-order one, and differs from it by less than -45 dB.
  fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
  // The chorus costs a twentieth of the rendering and most pieces never send
  // to it; RenderFrames turns it on once a voice does.
  fluid_synth_chorus_on(synth, -1, 0);
  chorusOn_ = false;
  std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth));
  if (!player || fluid_player_add_mem(player.get(), data.bytes.data(), data.bytes.size()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK) {
    return false;
  }
  player_ = std::move(player);
  playing_ = piece;
  ahead_.Restart(true);
  return true;
}

void FluidSequencer::Stop(Piece piece) {
  std::lock_guard lock(mutex_);
  if (pending_ == piece) pending_.reset();
  if (playing_ == piece) StopPlayback();
}

void FluidSequencer::Close(Piece piece) {
  std::lock_guard lock(mutex_);
  const auto found = pieces_.find(piece);
  if (found == pieces_.end()) return;
  if (pending_ == piece) pending_.reset();
  if (playing_ == piece) StopPlayback();
  if (!found->second.pinned.empty()) {
    // Channels let go of the piece's instruments first, so that unpinning
    // frees their samples at once, on the worker, rather than later in the callback.
    if (!playing_) {
      fluid_synth_t* synth = engine_->synth.get();
      RenderAhead::SourceLock lock(ahead_);
      fluid_synth_system_reset(synth);
      // Measured: after a reset the voices silenced a moment ago are heard again
      // in their release, so they are silenced once more.
      fluid_synth_all_sounds_off(synth, -1);
    }
    pins_.LetGo(found->second.pinned);
    wake_.notify_one();
  }
  pieces_.erase(found);
}

bool FluidSequencer::IsFinished(Piece piece) {
  std::lock_guard lock(mutex_);
  if (pending_ == piece) return false;  // it starts once the SoundFont is there
  if (playing_ != piece) {
    // A start that the SoundFont's failure cancelled: said here, on the caller's thread.
    if (load_ == Load::kFailed) NoEngine();
    return true;
  }
  if (ahead_.Played() < pieces_.at(piece).lengthFrames) return false;
  // The player itself would carry on for a while after the last event; the
  // piece is over, so it goes, and the device rests.
  StopPlayback();
  return true;
}

void FluidSequencer::StopPlayback() {
  {
    RenderAhead::SourceLock lock(ahead_);
    player_.reset();
    playing_.reset();
    fluid_synth_all_sounds_off(engine_->synth.get(), -1);
    ahead_.Restart(false);
  }
  SetDeviceRunning(false);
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
