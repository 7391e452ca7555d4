#include "platform/media/synth_owner.h"

#include <pthread.h>

#include <algorithm>
#include <utility>

namespace velmora::platform {

namespace {

// Rendered ahead, the synthesizer runs in one burst every few seconds instead
// of at every device period: woken cold twenty times a second, the same
// rendering took 1.5 to 2 times the CPU time on a busy machine. Commands are
// taken between slices of 93 ms.
constexpr int kSliceFrames = 4096;
// A stop or a close fades the sound out over this, a second.
constexpr int kFadeFrames = kSynthSampleRate;

// The synthesizer renders in blocks of 64 frames and keeps what a call did not
// take for the next one. Every call takes whole blocks, so that nothing
// rendered before a reset is heard after it, and a piece sounds the same
// however it was rendered.
constexpr int kBlockFrames = 64;

int WholeBlocks(std::uint64_t frames) {
  return static_cast<int>(
      std::min<std::uint64_t>(kSliceFrames, (frames + kBlockFrames - 1) / kBlockFrames * kBlockFrames));
}

}  // namespace

SynthOwner::SynthOwner(Options options, std::filesystem::path soundFont, SampleRing& ring)
    : options_(std::move(options)), ring_(ring), slice_(2 * kSliceFrames) {
  thread_ = std::thread([this, soundFont = std::move(soundFont)] { Run(soundFont); });
}

SynthOwner::~SynthOwner() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  work_.notify_all();
  thread_.join();
}

void SynthOwner::Send(Command command) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(command));
    ++sent_;
  }
  work_.notify_one();
}

void SynthOwner::Open(Piece piece, SmfPiece smf) { Send(OpenCommand{piece, std::move(smf)}); }
void SynthOwner::Play(Piece piece, std::uint64_t token) { Send(PlayCommand{piece, token}); }
void SynthOwner::Stop(Piece piece) { Send(StopCommand{piece}); }
void SynthOwner::Close(Piece piece) { Send(CloseCommand{piece}); }

void SynthOwner::Render(int frames) {
  std::unique_lock lock(mutex_);
  queue_.push_back(RenderCommand{frames});
  const std::uint64_t mine = ++sent_;
  work_.notify_one();
  settled_.wait(lock, [&] { return carriedOut_ >= mine; });
}

void SynthOwner::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  work_.notify_one();
}

SynthOwner::News SynthOwner::Latest() {
  std::lock_guard lock(mutex_);
  return news_;
}

SynthOwner::Load SynthOwner::AwaitLoad() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] { return news_.load != Load::Loading; });
  return news_.load;
}

void SynthOwner::AwaitSettled() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] { return news_.load != Load::Loading && carriedOut_ == sent_ && loadingDone_; });
}

void SynthOwner::Tell(const std::function<void(News&)>& change) {
  {
    std::lock_guard lock(mutex_);
    change(news_);
  }
  settled_.notify_all();
}

void SynthOwner::Run(const std::filesystem::path& soundFont) {
  // Named, so that its share of the program's time can be told from the rest's.
  pthread_setname_np(pthread_self(), "velmora-synth");
  if (options_.beforeLoading) options_.beforeLoading();
  FinishLoading(SynthEngine::Load(options_.settings, soundFont));
  for (;;) {
    std::optional<Command> command;
    bool woken = false;
    const bool ownWork = OwnWork();
    {
      std::unique_lock lock(mutex_);
      loadingDone_ = !LoadingWork();
      settled_.notify_all();
      if (!ownWork) work_.wait(lock, [this] { return quitting_ || !queue_.empty() || woken_; });
      if (quitting_) break;
      if (!queue_.empty()) {
        command = std::move(queue_.front());
        queue_.pop_front();
      }
      woken = std::exchange(woken_, false);
    }
    if (woken) {
      // Below the mark a burst fills the ring again; run dry with nothing to play, the device rests.
      if (sounding_) burst_ = true;
      if (!sounding_ && ring_.Buffered() == 0 && options_.runDevice) options_.runDevice(false);
    }
    if (command) {
      std::visit([this](auto& c) { Apply(c); }, *command);
      std::lock_guard lock(mutex_);
      ++carriedOut_;
    } else {
      DoOwnWork();
    }
  }
  // Everything FluidSynth made goes on this thread too.
  player_.reset();
  engine_.reset();
}

bool SynthOwner::OwnWork() const {
  const bool room = ring_.capacityFrames() - ring_.Buffered() >= kSliceFrames;
  return (options_.renderAhead && sounding_ && burst_ && room) || LoadingWork();
}

// A slice of a burst first, so that the device never runs dry while instruments load.
void SynthOwner::DoOwnWork() {
  if (options_.renderAhead && sounding_ && burst_) {
    if (ring_.capacityFrames() - ring_.Buffered() >= kSliceFrames) {
      RenderSlice(kSliceFrames);
      return;
    }
    burst_ = false;
  }
  if (LoadingWork()) DoLoadingWork();
}

void SynthOwner::Apply(OpenCommand& command) {
  PieceData piece;
  if (options_.settings.dynamicSampleLoading) piece.presets = std::move(command.smf.presets);
  piece.smf = std::make_shared<const SmfPiece>(std::move(command.smf));
  // What is in memory already is taken up here; the rest is read as own work.
  if (load_ == Load::Ready) HoldPresetsInMemory(piece);
  pieces_.insert_or_assign(command.piece, std::move(piece));
}

void SynthOwner::Apply(PlayCommand& command) {
  if (load_ == Load::Failed || !pieces_.contains(command.piece)) {
    Tell([&](News& news) { news.start = Start{command.token, Start::State::Failed, 0}; });
    return;
  }
  // The last piece asked for is the one heard, from when it can start.
  if (sounding_) StopSounding();
  wanted_ = Wanted{command.piece, command.token};
  Tell([&](News& news) { news.start = Start{command.token, Start::State::Waiting, 0}; });
  StartIfWanted(command.piece);
}

void SynthOwner::Apply(StopCommand& command) {
  if (wanted_ && wanted_->piece == command.piece) wanted_.reset();
  if (sounding_ && sounding_->piece == command.piece) StopSounding();
}

void SynthOwner::Apply(CloseCommand& command) {
  StopCommand stop{command.piece};
  Apply(stop);
  const auto found = pieces_.find(command.piece);
  if (found == pieces_.end()) return;
  if (!found->second.pinned.empty()) {
    // Channels let go of the piece's instruments first, so that unpinning
    // frees their samples at once rather than at the next start.
    if (!sounding_ && engine_) engine_->Reset();
    pins_.LetGo(found->second.pinned);
  }
  pieces_.erase(found);
}

void SynthOwner::Apply(RenderCommand& command) {
  if (load_ != Load::Ready) return;
  while (wanted_ && load_ == Load::Ready) LoadNextPreset(wanted_->piece);
  const std::uint64_t until = ring_.ReadPosition() + static_cast<std::uint64_t>(command.frames);
  while (sounding_) {
    const std::uint64_t next = sounding_->placed ? sounding_->next : ring_.ReadPosition();
    if (next >= until) break;
    RenderSlice(WholeBlocks(until - next));
  }
}

void SynthOwner::StartIfWanted(Piece piece) {
  if (!wanted_ || wanted_->piece != piece || !pieces_.at(piece).Ready()) return;
  const Wanted wanted = *wanted_;
  wanted_.reset();
  // A fresh player for every start: it begins at the piece's first event with a reset synthesizer.
  engine_->ResetForPiece();
  player_.emplace(pieces_.at(piece).smf);
  sounding_ = Sounding{piece, wanted.token};
  burst_ = true;
  if (options_.runDevice) options_.runDevice(true);
}

// What was heard fades out over about a second from the frame the reader is
// at, rather than stopping dead: the rest of the fade is rendered now, so
// that the synthesizer is free at once for the next piece, which sounds over it.
void SynthOwner::StopSounding() {
  if (sounding_->placed) {
    const std::uint64_t from = ring_.FadeOut(kFadeFrames);
    const std::uint64_t end = from + kFadeFrames;
    for (std::uint64_t at = sounding_->next; at < end;) {
      player_->Render(*engine_, slice_.data(), WholeBlocks(end - at));
      const int frames = static_cast<int>(std::min<std::uint64_t>(kSliceFrames, end - at));
      for (int i = 0; i < frames; ++i) {
        const float gain = SampleRing::FadeGain(static_cast<std::int64_t>(at - from) + i, kFadeFrames);
        slice_[2 * i] *= gain;
        slice_[2 * i + 1] *= gain;
      }
      ring_.Put(at, slice_.data(), frames);
      at += static_cast<std::uint64_t>(frames);
    }
  }
  player_.reset();
  sounding_.reset();
  engine_->SilenceVoices();
  // The device rests once the reader has run through the fade; now, if there is none.
  if (ring_.Buffered() == 0 && options_.runDevice) options_.runDevice(false);
}

void SynthOwner::RenderSlice(int frames) {
  player_->Render(*engine_, slice_.data(), frames);
  if (sounding_->placed) {
    ring_.Put(sounding_->next, slice_.data(), frames);
  } else {
    // A piece's time starts with its first frame in the ring.
    const std::uint64_t at = ring_.PutAtReader(slice_.data(), frames);
    sounding_->placed = true;
    sounding_->next = at;
    Tell([&](News& news) { news.start = Start{sounding_->token, Start::State::Sounding, at}; });
  }
  sounding_->next += static_cast<std::uint64_t>(frames);
}

}  // namespace velmora::platform
