// The MIDI sequencer the music plays on: one FluidSynth synthesizer for the
// run, a player per playing piece timed by the samples the synthesizer
// renders, and the sound pulled by an SDL audio callback (or, offline, by the
// caller). The SoundFont loads on a thread of its own; a piece asked to play
// before it is ready starts when it is.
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
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/sequencer.h"
#include "platform/media/smf_reader.h"

struct _fluid_player_t;

namespace velmora::platform {

class FluidSequencer final : public Sequencer {
 public:
  static constexpr int kSampleRate = 44100;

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
    // Runs on the loader thread before the SoundFont loads; tests hold the load back with it.
    std::function<void()> beforeLoading;
  };

  static std::vector<std::filesystem::path> DefaultSoundFonts();

  // Starts loading the SoundFont on a thread of its own. Open and PlayFromStart
  // never wait for it: a piece played before it is ready counts as playing and
  // starts sounding once it is, or counts as finished if it fails to load.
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
  // callback would. Silence until the SoundFont has loaded.
  void Render(std::span<float> interleavedStereo);

  // Blocks until the SoundFont has loaded or failed to; true when music can play.
  bool AwaitSoundFont();

  // False while the audio device is paused or absent.
  bool AudioRunning() const { return deviceRunning_.load(); }

 private:
  struct Engine;
  enum class Load { kLoading, kReady, kFailed };
  struct PieceData {
    std::vector<std::uint8_t> bytes;  // the checked file the player reads
    std::uint64_t lengthFrames = 0;
    std::vector<SmfPreset> presets;        // what the file selects, pinned once the SoundFont is there
    std::vector<std::pair<int, int>> pinned;  // (bank, program) this piece holds in memory
  };
  struct PlayerDeleter {
    void operator()(_fluid_player_t* player) const;
  };

  static std::unique_ptr<Engine> LoadEngine(const Options& options, const std::filesystem::path& soundFont);
  void FinishLoading(std::unique_ptr<Engine> engine);

  // The rest run with mutex_ held.
  bool NoEngine();
  bool EnsureDevice();
  void ReportOnce(const std::string& line);
  void PinPresets(PieceData& piece);
  bool StartPlayer(Piece piece);
  void StopPlayback();
  void SetDeviceRunning(bool running);

  void RenderFrames(float* interleavedStereo, int frames);
  static void AudioCallback(void* self, std::uint8_t* stream, int length);

  const Options options_;
  std::thread loader_;

  // Lock order: mutex_, then the SDL audio device lock. The audio callback runs
  // under the device lock alone and never takes mutex_; it touches only the
  // synthesizer and framesSincePlay_, and runs only while a player plays, which
  // the device lock makes it see whole. mutex_ guards everything below.
  std::mutex mutex_;
  std::condition_variable loaded_;
  Load load_ = Load::kLoading;
  std::unique_ptr<Engine> engine_;  // set by the loader, with load_
  std::string problem_;             // why there is no sound, once load_ is kFailed

  bool audioSubsystem_ = false;
  std::uint32_t device_ = 0;
  bool deviceFailed_ = false;
  std::atomic<bool> deviceRunning_ = false;
  bool reported_ = false;

  std::map<Piece, PieceData> pieces_;
  Piece nextPiece_ = 1;
  std::map<std::pair<int, int>, int> pinCounts_;  // (bank, program) pinned by open pieces

  std::unique_ptr<_fluid_player_t, PlayerDeleter> player_;
  std::optional<Piece> playing_;
  // Asked to play before the SoundFont was ready; the loader starts it.
  std::optional<Piece> pending_;
  std::atomic<std::uint64_t> framesSincePlay_ = 0;
  // Off at every start, on from the first voice that sends to it. Touched only
  // with the device lock held (offline: mutex_), as the rendering runs.
  bool chorusOn_ = false;
};

}  // namespace velmora::platform
