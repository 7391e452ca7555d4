// The synthesizer's owner: the one thread that touches FluidSynth. It loads
// the SoundFont, then takes the commands in the order they were sent (open,
// play, stop, close, and offline a render), reads each open piece's
// instruments, and renders what plays into the sample ring, from which the
// audio device's callback, or offline the caller, copies it. Other threads only
// queue commands and read what the owner last told.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/media/piece_player.h"
#include "platform/media/preset_pins.h"
#include "platform/media/sample_ring.h"
#include "platform/media/smf_reader.h"
#include "platform/media/synth_engine.h"

namespace velmora::platform {

class SynthOwner {
 public:
  using Piece = std::uint32_t;
  enum class Load { Loading, Ready, Failed };

  struct Options {
    SynthEngine::Settings settings;
    // Rendered ahead in bursts for an audio device; without one, only what a render command asks for.
    bool renderAhead = true;
    // Run on the owner before the SoundFont loads, and before each instrument's
    // samples load; tests hold the owner back with them.
    std::function<void()> beforeLoading;
    std::function<void()> beforePinning;
    // The audio device to run while there is sound to play, and to rest after.
    std::function<void(bool running)> runDevice;
  };

  // What became of the last start the owner took.
  struct Start {
    enum class State { Waiting, Sounding, Failed };
    std::uint64_t token = 0;  // as the play command gave it
    State state = State::Waiting;
    std::uint64_t at = 0;  // Sounding: the ring's frame the piece began at
  };
  struct News {
    Load load = Load::Loading;
    std::string problem;  // why there is no sound, once load is Failed
    Start start;
    std::size_t presetsInMemory = 0;
  };

  // Starts the thread, which loads `soundFont`; throws std::system_error when it cannot start.
  SynthOwner(Options options, std::filesystem::path soundFont, SampleRing& ring);
  ~SynthOwner();
  SynthOwner(const SynthOwner&) = delete;
  SynthOwner& operator=(const SynthOwner&) = delete;

  // The commands. Each returns at once and is carried out in the order sent.
  void Open(Piece piece, SmfPiece smf);
  // Starts the piece from its beginning once its instruments are in memory.
  void Play(Piece piece, std::uint64_t token);
  void Stop(Piece piece);
  void Close(Piece piece);
  // Without render-ahead: renders `frames` more past the ring's reader, and
  // returns once they are there. A start still waiting for its instruments
  // is waited for, since here the caller is the clock.
  void Render(int frames);

  // The ring's reader: the sound fell below the refill mark, or ran out.
  void Wake();

  News Latest();
  // Blocks until the SoundFont has loaded or failed to.
  Load AwaitLoad();
  // Blocks until every command sent is carried out and the instruments they
  // asked for are in memory, and those no piece holds any more let go of.
  void AwaitSettled();

 private:
  struct OpenCommand {
    Piece piece;
    SmfPiece smf;
  };
  struct PlayCommand {
    Piece piece;
    std::uint64_t token;
  };
  struct StopCommand {
    Piece piece;
  };
  struct CloseCommand {
    Piece piece;
  };
  struct RenderCommand {
    int frames;
  };
  using Command = std::variant<OpenCommand, PlayCommand, StopCommand, CloseCommand, RenderCommand>;

  struct PieceData {
    std::shared_ptr<const SmfPiece> smf;     // what its player sends
    std::vector<SmfPreset> presets;          // what the file selects; none without dynamic sample loading
    std::size_t presetsHeld = 0;             // how many of presets are dealt with: held, or not in the SoundFont
    std::vector<PresetPins::Preset> pinned;  // what this piece holds in memory
    bool Ready() const { return presetsHeld == presets.size(); }
  };
  struct Wanted {
    Piece piece;
    std::uint64_t token;
  };
  struct Sounding {
    Piece piece;
    std::uint64_t token;
    bool placed = false;     // its first frames are in the ring
    std::uint64_t next = 0;  // the ring's frame it renders next, once placed
  };

  void Send(Command command);
  void Run(const std::filesystem::path& soundFont);
  void Apply(OpenCommand& command);
  void Apply(PlayCommand& command);
  void Apply(StopCommand& command);
  void Apply(CloseCommand& command);
  void Apply(RenderCommand& command);
  bool OwnWork() const;
  void DoOwnWork();
  void Tell(const std::function<void(News&)>& change);

  // synth_loading.cpp: the SoundFont and the pieces' instruments.
  void FinishLoading(SynthEngine::Loaded loaded);
  bool LoadingWork() const;
  void DoLoadingWork();
  std::optional<PresetPins::Preset> HoldPresetsInMemory(PieceData& piece);
  std::optional<Piece> NextToPin() const;
  void LoadNextPreset(Piece piece);
  void GiveUpForMemory();

  void StartIfWanted(Piece piece);
  void StopSounding();
  void RenderSlice(int frames);

  const Options options_;
  SampleRing& ring_;

  // Shared with the other threads, under mutex_.
  std::mutex mutex_;
  std::condition_variable work_;     // a command, a wake, or quitting_
  std::condition_variable settled_;  // news_ or carriedOut_ changed
  std::deque<Command> queue_;
  std::uint64_t sent_ = 0;
  std::uint64_t carriedOut_ = 0;
  bool woken_ = false;
  bool loadingDone_ = false;  // no instrument left to read or let go of
  bool quitting_ = false;
  News news_;

  // The owner thread's alone.
  Load load_ = Load::Loading;
  std::unique_ptr<SynthEngine> engine_;
  std::map<Piece, PieceData> pieces_;
  PresetPins pins_;               // the instruments in memory; those no piece holds are let go of
  bool trimWanted_ = false;       // samples were let go: give the freed memory back
  std::optional<Wanted> wanted_;  // asked to play; starts once its instruments are in memory
  std::optional<Sounding> sounding_;
  std::optional<PiecePlayer> player_;  // the sounding piece's
  bool burst_ = false;                 // rendering ahead until the ring is full
  std::vector<float> slice_;

  std::thread thread_;  // last: it starts once everything above is there
};

}  // namespace velmora::platform
