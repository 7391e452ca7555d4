// The MIDI sequencer the music plays on: one FluidSynth synthesizer for the
// run, a player per playing piece timed by the samples the synthesizer
// renders, and the sound rendered ahead in bursts for an SDL audio callback to
// copy (or, offline, rendered when the caller pulls it). A worker thread loads the SoundFont and then the samples of
// each piece's instruments; a piece asked to play before they are in memory starts when they are.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/preset_pins.h"
#include "platform/media/render_ahead.h"
#include "platform/media/sequencer.h"
#include "platform/media/smf_reader.h"

struct _fluid_player_t;  // NOLINT(bugprone-reserved-identifier): FluidSynth's own name, declared ahead

namespace velmora::platform {

class FluidSequencer final : public Sequencer {
 public:
  static constexpr int kSampleRate = 44100;
  // Sound is rendered up to four seconds ahead (1.4 MB of floats), a burst
  // starting when less than a second is left, in slices of 93 ms between which
  // Open, Play and Stop get the synthesizer.
  static constexpr int kRenderAheadFrames = 4 * kSampleRate;
  static constexpr int kRefillBelowFrames = kSampleRate;
  static constexpr int kRenderSliceFrames = 4096;

  enum class Output {
    kAudioDevice,  // an SDL audio device, opened at the first Open
    kOffline,      // no device: the owner pulls the sound with Render
  };

  struct Options {
    Output output = Output::kAudioDevice;
    // The first of these that exists is loaded.
    std::vector<std::filesystem::path> soundFonts = DefaultSoundFonts();
    // Load only the samples of the instruments a piece uses, when it is opened.
    bool dynamicSampleLoading = true;
    bool reverbAndChorus = true;
    // Run on the worker thread before the SoundFont loads, and before each
    // instrument's samples load; tests hold the worker back with them.
    std::function<void()> beforeLoading;
    std::function<void()> beforePinning;
  };

  static std::vector<std::filesystem::path> DefaultSoundFonts();

  // Starts the worker, which loads the SoundFont. Open and PlayFromStart never
  // wait for the worker: a piece played before its instruments are in memory
  // counts as playing and starts sounding (its time with it) once they are, or
  // counts as finished if the SoundFont fails to load.
  explicit FluidSequencer(Options options);
  ~FluidSequencer() override;

  FluidSequencer(const FluidSequencer&) = delete;
  FluidSequencer& operator=(const FluidSequencer&) = delete;

  OpenResult Open(const std::filesystem::path& file) override;
  bool PlayFromStart(Piece piece) override;
  void Stop(Piece piece) override;
  void Close(Piece piece) override;
  bool IsFinished(Piece piece) override;

  // Offline output only: renders interleaved stereo frames just as the audio
  // callback would. Silence until the SoundFont has loaded; once it has, a
  // start still waiting for its instruments is waited for, since offline the
  // caller is the clock (so never render while beforePinning holds the worker).
  void Render(std::span<float> interleavedStereo);

  // Blocks until the SoundFont has loaded or failed to; true when music can play.
  bool AwaitSoundFont();
  // Blocks until the worker has nothing left to do: every open piece's
  // instruments in memory, and those no piece holds any more let go.
  void AwaitWorker();
  // Instruments whose samples are in memory now.
  std::size_t PresetsInMemory();

  // False while the audio device is paused or absent.
  bool AudioRunning() const { return deviceRunning_.load(); }

 private:
  struct Engine;
  enum class Load { kLoading, kReady, kFailed };
  using Preset = PresetPins::Preset;
  struct PieceData {
    std::vector<std::uint8_t> bytes;  // the checked file the player reads
    std::uint64_t lengthFrames = 0;
    std::vector<SmfPreset> presets;  // what the file selects; none without dynamic sample loading
    std::size_t presetsHeld = 0;     // how many of presets are dealt with: held, or not in the SoundFont
    std::vector<Preset> pinned;      // what this piece holds in memory
    bool Ready() const { return presetsHeld == presets.size(); }
  };
  struct PlayerDeleter {
    void operator()(_fluid_player_t* player) const;
  };

  static std::unique_ptr<Engine> LoadEngine(const Options& options, const std::filesystem::path& soundFont);
  void Work(const std::filesystem::path& soundFont);
  void LoadNextPreset(std::unique_lock<std::mutex>& lock, Piece piece);
  void ReleasePresets(std::unique_lock<std::mutex>& lock);

  // The rest run with mutex_ held.
  bool FinishLoading(std::unique_ptr<Engine> engine);
  bool NoEngine();
  bool EnsureDevice();
  void ReportOnce(const std::string& line);
  std::optional<Preset> HoldPresetsInMemory(PieceData& piece);
  std::optional<Piece> NextToPin() const;
  bool WorkToDo() const;
  void StartIfPending(Piece piece);
  void GiveUpForMemory();
  bool StartPlayer(Piece piece);
  void StopPlayback();
  void SetDeviceRunning(bool running);

  void RenderFrames(float* interleavedStereo, int frames);
  static void AudioCallback(void* self, std::uint8_t* stream, int length);
  static std::uint16_t PreferredFormat();

  const Options options_;
  std::thread worker_;

  // Lock order: mutex_, then the source lock of ahead_ (the synthesizer's),
  // then the SDL audio device lock. The audio callback only copies what ahead_
  // has rendered; ahead_'s thread renders under the source lock, and so does
  // everything else that touches the synthesizer. The worker loads samples
  // under the source lock alone, without mutex_, so that the caller's thread
  // is never kept waiting on a read of the SoundFont; between loads it holds
  // mutex_ and finds its piece again by id, so a piece closed meanwhile is
  // never touched. mutex_ guards everything below but the rendering state.
  std::mutex mutex_;
  std::condition_variable settled_;  // load_ left kLoading, or a pending start was made
  std::condition_variable wake_;     // work for the worker, or quitting_
  Load load_ = Load::kLoading;
  std::unique_ptr<Engine> engine_;  // set by the worker, with load_
  std::string problem_;             // why there is no sound, once load_ is kFailed
  bool quitting_ = false;
  bool workerBusy_ = false;  // loading samples or giving memory back, without mutex_
  bool trimWanted_ = false;  // samples were let go: give the freed memory back

  bool audioSubsystem_ = false;
  std::uint32_t device_ = 0;
  bool deviceSixteenBit_ = false;  // set before the device runs, read by its callback
  bool deviceFailed_ = false;
  std::atomic<bool> deviceRunning_ = false;
  bool reported_ = false;

  std::map<Piece, PieceData> pieces_;
  Piece nextPiece_ = 1;  // ids are never reused: a closed piece's id finds nothing
  PresetPins pins_;      // the instruments in memory; the worker unloads those no piece holds

  std::unique_ptr<_fluid_player_t, PlayerDeleter> player_;
  std::optional<Piece> playing_;
  // Asked to play before its instruments were in memory; the worker starts it.
  std::optional<Piece> pending_;
  // Off at every start, on from the first voice that sends to it. Touched
  // only with the source lock held.
  bool chorusOn_ = false;
  // A piece's time is the frames ahead_ has handed out since it started.
  RenderAhead ahead_{[this](float* interleavedStereo, int frames) { RenderFrames(interleavedStereo, frames); },
                     RenderAhead::Config{kRenderAheadFrames, kRefillBelowFrames, kRenderSliceFrames}};
};

}  // namespace velmora::platform
