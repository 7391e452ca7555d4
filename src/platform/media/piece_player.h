// Plays a piece's events into the synthesizer as it renders: each event is
// sent at the start of the synthesizer's 64-frame block nearest its time, as
// FluidSynth's own player would, but from the events our reader checked, so
// that whatever the reader accepts is what is heard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/media/smf_reader.h"
#include "platform/media/synth_engine.h"

namespace velmora::platform {

class PiecePlayer {
 public:
  explicit PiecePlayer(std::shared_ptr<const SmfPiece> piece) : piece_(std::move(piece)) {}

  // Renders `frames` interleaved stereo frames, a whole number of blocks,
  // from the piece's beginning on, call after call.
  void Render(SynthEngine& engine, float* interleavedStereo, int frames);

 private:
  std::uint64_t BlockOf(std::size_t event) const;

  std::shared_ptr<const SmfPiece> piece_;
  std::size_t next_ = 0;        // the first event not sent yet
  std::uint64_t rendered_ = 0;  // frames since the piece began
};

}  // namespace velmora::platform
