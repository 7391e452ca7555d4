// The owner's loading: the SoundFont first, then the samples of each open
// piece's instruments, read one instrument at a time between the other work,
// and let go of once no open piece holds them. Every sample is read and freed
// on this one thread, so they all come from and go back to one malloc arena,
// where a piece's samples reuse the last one's.
#include <malloc.h>

#include "platform/media/synth_owner.h"
#include "platform/process.h"

namespace velmora::platform {

namespace {

// The synthesizer crashes, rather than fail, when an allocation fails while it
// reads samples; measured with FluidR3, the largest instrument's take 6 MB.
constexpr std::size_t kInstrumentRoomBytes = 24u << 20;

bool RoomForAnInstrument() {
  const std::optional<std::size_t> left = AddressSpaceLeft();
  return !left || *left >= kInstrumentRoomBytes;
}

}  // namespace

void SynthOwner::FinishLoading(SynthEngine::Loaded loaded) {
  if (loaded.engine) {
    engine_ = std::move(loaded.engine);
    load_ = Load::Ready;
    if (options_.settings.dynamicSampleLoading) {
      for (const auto& preset : kDefaultPresets) pins_.HoldForTheRun(preset);
    }
  } else {
    load_ = Load::Failed;
  }
  Tell([&](News& news) {
    news.load = load_;
    news.problem = loaded.problem;
    news.presetsInMemory = pins_.InMemory();
  });
}

bool SynthOwner::LoadingWork() const {
  return load_ == Load::Ready && (pins_.AnyToUnload() || NextToPin().has_value() || trimWanted_);
}

void SynthOwner::DoLoadingWork() {
  // Letting go first keeps a change of piece from holding both pieces' samples at once.
  if (pins_.AnyToUnload()) {
    for (const PresetPins::Preset& preset : pins_.TakeToUnload()) engine_->Unpin(preset);
    trimWanted_ = true;
    Tell([&](News& news) { news.presetsInMemory = pins_.InMemory(); });
  } else if (const std::optional<Piece> piece = NextToPin()) {
    LoadNextPreset(*piece);
  } else {
    trimWanted_ = false;
#ifdef __GLIBC__
    // Freed samples sit between live allocations, where free() keeps them;
    // this hands their pages back.
    malloc_trim(0);
#endif
  }
}

// The piece to read next: one asked to play first, then the others in the order opened.
std::optional<SynthOwner::Piece> SynthOwner::NextToPin() const {
  if (wanted_ && !pieces_.at(wanted_->piece).Ready()) return wanted_->piece;
  for (const auto& [id, piece] : pieces_) {
    if (!piece.Ready()) return id;
  }
  return std::nullopt;
}

// Walks the piece's instruments while each is in memory already, holding it
// for the piece; the first that has to be read from the SoundFont, if any.
std::optional<PresetPins::Preset> SynthOwner::HoldPresetsInMemory(PieceData& piece) {
  for (; !piece.Ready(); ++piece.presetsHeld) {
    const std::optional<PresetPins::Preset> chosen = engine_->Resolve(piece.presets[piece.presetsHeld]);
    if (!chosen) continue;
    if (!pins_.TakeUpIfInMemory(*chosen)) return chosen;
    piece.pinned.push_back(*chosen);
  }
  return std::nullopt;
}

void SynthOwner::LoadNextPreset(Piece piece) {
  PieceData& data = pieces_.at(piece);
  if (const std::optional<PresetPins::Preset> needed = HoldPresetsInMemory(data)) {
    if (!RoomForAnInstrument()) {
      GiveUpForMemory();
      return;
    }
    if (options_.beforePinning) options_.beforePinning();
    engine_->Pin(*needed);
    pins_.ReadFor(*needed);
    data.pinned.push_back(*needed);
    ++data.presetsHeld;
    Tell([&](News& news) { news.presetsInMemory = pins_.InMemory(); });
  }
  StartIfWanted(piece);
}

// No room for the next instrument: from now on the music is silent, as if the
// SoundFont had not loaded, and the caller's thread says so once.
void SynthOwner::GiveUpForMemory() {
  if (sounding_) StopSounding();
  load_ = Load::Failed;
  Tell([&](News& news) {
    news.load = load_;
    news.problem = "not enough memory for the SoundFont's instruments";
    if (wanted_) news.start.state = Start::State::Failed;
  });
  wanted_.reset();
}

}  // namespace velmora::platform
