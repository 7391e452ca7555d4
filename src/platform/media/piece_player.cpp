#include "platform/media/piece_player.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {

namespace {

constexpr std::uint64_t kBlockFrames = 64;

}  // namespace

// The frame of the block boundary the event is sent at: the nearest, so that
// an onset is never more than half a block (0.7 ms) from its time. Notes an
// octave apart on one sample (the same sample at twice the speed) sum
// differently with a shift of one block: sent at the next boundary instead,
// siny018's opening measured 2 dB quieter than under FluidSynth's own player.
std::uint64_t PiecePlayer::BlockOf(std::size_t event) const {
  const auto frame = static_cast<std::uint64_t>(std::llround(piece_->events[event].seconds * kSynthSampleRate));
  return (frame + kBlockFrames / 2) / kBlockFrames * kBlockFrames;
}

void PiecePlayer::Render(SynthEngine& engine, float* interleavedStereo, int frames) {
  engine.TurnChorusOnIfUsed();
  const std::uint64_t end = rendered_ + static_cast<std::uint64_t>(frames);
  while (rendered_ < end) {
    while (next_ < piece_->events.size() && BlockOf(next_) <= rendered_) {
      engine.Send(piece_->events[next_], piece_->bytes.data());
      ++next_;
    }
    const std::uint64_t until = next_ < piece_->events.size() ? std::min(end, BlockOf(next_)) : end;
    engine.Write(interleavedStereo, static_cast<int>(until - rendered_));
    interleavedStereo += 2 * (until - rendered_);
    rendered_ = until;
  }
}

}  // namespace velmora::platform
