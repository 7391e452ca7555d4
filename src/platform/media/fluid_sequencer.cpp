#include "platform/media/fluid_sequencer.h"

#include <SDL.h>
#include <fluidsynth.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/media/fluid_engine.h"
#include "platform/media/smf_reader.h"

namespace velmora::platform {

namespace {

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

}  // namespace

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

bool FluidSequencer::NoEngine() {
  if (load_ != Load::kFailed) return false;
  ReportOnce("velmora: " + problem_ + "; the music stays silent");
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

}  // namespace velmora::platform
