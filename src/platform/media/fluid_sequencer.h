// The MIDI sequencer the music plays on: one FluidSynth synthesizer for the
// run, a player per playing piece timed by the samples the synthesizer
// renders, and the sound pulled by an SDL audio callback (or, offline, by the
// caller).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/sequencer.h"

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
  };

  static std::vector<std::filesystem::path> DefaultSoundFonts();

  // Starts loading the SoundFont on a thread of its own; the first Open waits for it.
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
  // callback would. Silence until the SoundFont has been loaded by an Open.
  void Render(std::span<float> interleavedStereo);

  // False while the audio device is paused or absent.
  bool AudioRunning() const { return deviceRunning_; }

 private:
  struct Engine;
  struct PieceData {
    std::vector<std::uint8_t> bytes;  // the checked file the player reads
    std::uint64_t lengthFrames = 0;
    std::vector<std::pair<int, int>> pinned;  // (bank, program) this piece holds in memory
  };
  struct PlayerDeleter {
    void operator()(_fluid_player_t* player) const;
  };

  static std::unique_ptr<Engine> LoadEngine(const Options& options);
  bool EnsureEngine();
  bool EnsureDevice();
  void ReportOnce(const std::string& line);
  void RenderFrames(float* interleavedStereo, int frames);
  void StopPlayback();
  void SetDeviceRunning(bool running);
  static void AudioCallback(void* self, std::uint8_t* stream, int length);

  Options options_;
  std::unique_ptr<Engine> engine_;  // written by the loader until it is joined
  std::thread loader_;
  bool engineJoined_ = false;

  bool audioSubsystem_ = false;
  std::uint32_t device_ = 0;
  bool deviceFailed_ = false;
  bool deviceRunning_ = false;
  bool reported_ = false;

  std::map<Piece, PieceData> pieces_;
  Piece nextPiece_ = 1;
  std::map<std::pair<int, int>, int> pinCounts_;  // (bank, program) pinned by open pieces

  std::unique_ptr<_fluid_player_t, PlayerDeleter> player_;
  std::optional<Piece> playing_;
  std::atomic<std::uint64_t> framesSincePlay_ = 0;
};

}  // namespace velmora::platform
