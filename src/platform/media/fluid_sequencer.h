// The MIDI sequencer the music plays on, as the media commands see it: on the
// caller's thread it reads and checks each file and keeps what every piece is
// doing, so that each command answers at once; the synthesizer's owner
// thread does the rest, through its queue (synth_owner.h). The sound reaches
// the audio device through a ring of rendered frames, or offline the caller
// pulls it with Render. A piece stopped, closed or over fades out over a
// second while its commands answer at once; a piece played meanwhile sounds
// over the fade from its first frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/media/audio_device.h"
#include "platform/media/sample_ring.h"
#include "platform/media/sequencer.h"
#include "platform/media/synth_owner.h"

namespace velmora::platform {

class FluidSequencer final : public Sequencer {
 public:
  static constexpr int kSampleRate = kSynthSampleRate;
  // Sound is rendered up to four seconds ahead (1.4 MB of floats), a burst
  // starting when less than a second is left.
  static constexpr int kRenderAheadFrames = 4 * kSampleRate;
  static constexpr int kRefillBelowFrames = kSampleRate;

  enum class Output {
    AudioDevice,  // an SDL audio device, opened at the first Open
    Offline,      // no device: the owner pulls the sound with Render
  };

  struct Options {
    Output output = Output::AudioDevice;
    // The first of these that exists is loaded.
    std::vector<std::filesystem::path> soundFonts = DefaultSoundFonts();
    // Load only the samples of the instruments a piece uses, when it is opened.
    bool dynamicSampleLoading = true;
    bool reverbAndChorus = true;
    // Run on the owner thread before the SoundFont loads, and before each
    // instrument's samples load; tests hold the owner back with them.
    std::function<void()> beforeLoading;
    std::function<void()> beforePinning;
  };

  static std::vector<std::filesystem::path> DefaultSoundFonts();

  // Starts the owner thread, which loads the SoundFont. Open and PlayFromStart
  // never wait for it: a piece played before its instruments are in memory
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
  // callback would hear them. Silence until the SoundFont has loaded; once it
  // has, a start still waiting for its instruments is waited for, since
  // offline the caller is the clock (so never render while beforePinning
  // holds the owner).
  void Render(std::span<float> interleavedStereo);

  // Blocks until the SoundFont has loaded or failed to; true when music can play.
  bool AwaitSoundFont();
  // Blocks until the owner has carried out every command and has nothing left
  // to load: every open piece's instruments in memory, and those no piece holds
  // any more let go.
  void AwaitOwner();
  // Instruments whose samples are in memory now.
  std::size_t PresetsInMemory();

 private:
  struct Playing {
    Piece piece;
    std::uint64_t token;  // this start's, to tell its news from an earlier one's
  };

  static OpenResult Refuse(const std::filesystem::path& file);
  bool NoEngine();
  void ReportOnce(const std::string& line);

  const Options options_;
  SampleRing ring_{kRenderAheadFrames, kRefillBelowFrames};
  AudioDevice device_{ring_, kSampleRate};
  std::string problem_;  // why there is no owner, or empty
  bool reported_ = false;
  std::map<Piece, std::uint64_t> lengthFrames_;  // the open pieces
  Piece nextPiece_ = 1;                          // ids are never reused: a closed piece's id finds nothing
  std::uint64_t nextToken_ = 1;
  std::optional<Playing> playing_;
  std::unique_ptr<SynthOwner> owner_;  // last: it uses the ring and the device
};

}  // namespace velmora::platform
