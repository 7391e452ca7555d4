// What the media commands need from a MIDI sequencer. The command interpreter
// talks only to this, so it can be driven by a fake in tests.
#pragma once

#include <cstdint>
#include <filesystem>

namespace velmora::platform {

enum class SequencerError {
  None,
  FileNotFound,  // the file does not exist or cannot be read
  InvalidFile,   // the file is not a MIDI file this sequencer can play
  NoOutput,      // no synthesizer or no audio device: nothing can be heard
};

class Sequencer {
 public:
  using Piece = std::uint32_t;

  struct OpenResult {
    SequencerError error = SequencerError::None;
    Piece piece = 0;  // meaningful only when error is None
  };

  virtual ~Sequencer() = default;

  virtual OpenResult Open(const std::filesystem::path& file) = 0;
  // Starts the piece at its beginning and returns at once; false when it could not start.
  virtual bool PlayFromStart(Piece piece) = 0;
  virtual void Stop(Piece piece) = 0;
  virtual void Close(Piece piece) = 0;
  // True unless the piece is playing: never started, stopped, failed to start, or played to its end.
  virtual bool IsFinished(Piece piece) = 0;
};

}  // namespace velmora::platform
