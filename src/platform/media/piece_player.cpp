#include "platform/media/piece_player.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {

namespace {

constexpr std::uint64_t kBlockFrames = 64;

}  // namespace

// The frame of the block boundary the event is sent at.
std::uint64_t PiecePlayer::BlockOf(std::size_t event) const {
  const auto frame = static_cast<std::uint64_t>(std::llround(piece_->events[event].seconds * kSynthSampleRate));
  return (frame + kBlockFrames - 1) / kBlockFrames * kBlockFrames;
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
