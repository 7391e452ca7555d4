#include "platform/media/fluid_sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/media/smf_reader.h"

namespace velmora::platform {

namespace {

std::string JoinPaths(const std::vector<std::filesystem::path>& paths) {
  std::string joined;
  for (const auto& path : paths) joined += (joined.empty() ? "" : ", ") + path.string();
  return joined;
}

// Offline renders go to the owner in parts that fit the ring.
constexpr int kOfflinePartFrames = FluidSequencer::kRenderAheadFrames / 2;

}  // namespace

FluidSequencer::FluidSequencer(Options options) : options_(std::move(options)) {
  SynthEngine::SilenceLogs();
  const auto found = std::find_if(options_.soundFonts.begin(), options_.soundFonts.end(), [](const auto& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
  });
  // Without a SoundFont the first Open fails at once rather than later.
  if (found == options_.soundFonts.end()) {
    problem_ = "no SoundFont found (looked for " + JoinPaths(options_.soundFonts) + ")";
    return;
  }
  SynthOwner::Options owner;
  owner.settings = {options_.dynamicSampleLoading, options_.reverbAndChorus};
  owner.renderAhead = options_.output == Output::AudioDevice;
  owner.beforeLoading = options_.beforeLoading;
  owner.beforePinning = options_.beforePinning;
  if (owner.renderAhead) owner.runDevice = [this](bool running) { device_.SetRunning(running); };
  // The program opens and plays its first piece before its first frame; the
  // SoundFont loads meanwhile, while the window comes up.
  try {
    owner_ = std::make_unique<SynthOwner>(std::move(owner), *found, ring_);
  } catch (const std::system_error& e) {
    problem_ = "the SoundFont " + found->string() + " could not be loaded: no thread to load it on (" + e.what() + ")";
  }
}

FluidSequencer::~FluidSequencer() = default;

bool FluidSequencer::NoEngine() {
  std::string problem = problem_;
  if (owner_) {
    const SynthOwner::News news = owner_->Latest();
    if (news.load != SynthOwner::Load::Failed) return false;
    problem = news.problem;
  }
  ReportOnce("velmora: " + problem + "; the music stays silent");
  return true;
}

void FluidSequencer::ReportOnce(const std::string& line) {
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "%s\n", line.c_str());
}

Sequencer::OpenResult FluidSequencer::Open(const std::filesystem::path& file) {
  if (NoEngine()) return {SequencerError::NoOutput, 0};
  if (options_.output == Output::AudioDevice) {
    std::string error;
    if (!device_.Open([this] { owner_->Wake(); }, error)) {
      if (!error.empty()) ReportOnce("velmora: no audio device (" + error + "); the music stays silent");
      return {SequencerError::NoOutput, 0};
    }
  }

  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {SequencerError::FileNotFound, 0};
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {SequencerError::FileNotFound, 0};
  if (size > kMaxSmfBytes) return Refuse(file);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in) return {SequencerError::FileNotFound, 0};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return {SequencerError::FileNotFound, 0};

  std::optional<SmfPiece> smf = ReadSmf(std::move(bytes));
  if (!smf) return Refuse(file);
  // At least one period of the watcher: a piece of no length would count as
  // finished at once and be started again at every tick.
  constexpr double kMinPieceSeconds = 1.0;
  const Piece id = nextPiece_++;
  lengthFrames_[id] =
      static_cast<std::uint64_t>(std::ceil(std::max(smf->lengthSeconds, kMinPieceSeconds) * kSampleRate));
  owner_->Open(id, std::move(*smf));
  return {SequencerError::None, id};
}

// A file that is there but cannot be played is named, once for each time it
// is opened; a missing one only leaves the music silent.
Sequencer::OpenResult FluidSequencer::Refuse(const std::filesystem::path& file) {
  std::fprintf(stderr, "velmora: %s is not a MIDI file that can be played; the music stays silent\n",
               file.string().c_str());
  return {SequencerError::InvalidFile, 0};
}

bool FluidSequencer::PlayFromStart(Piece piece) {
  if (!lengthFrames_.contains(piece)) return false;
  if (NoEngine()) return false;
  playing_ = Playing{piece, nextToken_++};
  owner_->Play(piece, playing_->token);
  return true;
}

void FluidSequencer::Stop(Piece piece) {
  if (!lengthFrames_.contains(piece)) return;
  if (playing_ && playing_->piece == piece) playing_.reset();
  owner_->Stop(piece);
}

void FluidSequencer::Close(Piece piece) {
  if (lengthFrames_.erase(piece) == 0) return;
  if (playing_ && playing_->piece == piece) playing_.reset();
  owner_->Close(piece);
}

bool FluidSequencer::IsFinished(Piece piece) {
  if (!playing_ || playing_->piece != piece) {
    // A start that the SoundFont's failure cancelled: said here, on the caller's thread.
    NoEngine();
    return true;
  }
  const SynthOwner::News news = owner_->Latest();
  if (news.load == SynthOwner::Load::Failed ||
      (news.start.token == playing_->token && news.start.state == SynthOwner::Start::State::Failed)) {
    NoEngine();
    playing_.reset();
    return true;
  }
  // Not taken yet, or waiting for its instruments: it starts once they are there.
  if (news.start.token != playing_->token || news.start.state != SynthOwner::Start::State::Sounding) return false;
  if (ring_.ReadPosition() - news.start.at < lengthFrames_.at(piece)) return false;
  // The player itself would carry on for a while after the last event; the
  // piece is over, so what still rings of it fades out, and the device rests.
  Stop(piece);
  return true;
}

void FluidSequencer::Render(std::span<float> interleavedStereo) {
  std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
  if (options_.output != Output::Offline || !owner_ || owner_->Latest().load != SynthOwner::Load::Ready) return;
  for (std::size_t done = 0; done < interleavedStereo.size();) {
    const int frames =
        static_cast<int>(std::min<std::size_t>(kOfflinePartFrames, (interleavedStereo.size() - done) / 2));
    owner_->Render(frames);
    ring_.Pull(interleavedStereo.data() + done, frames);
    done += 2 * static_cast<std::size_t>(frames);
  }
}

bool FluidSequencer::AwaitSoundFont() { return owner_ && owner_->AwaitLoad() == SynthOwner::Load::Ready; }

void FluidSequencer::AwaitOwner() {
  if (owner_) owner_->AwaitSettled();
}

std::size_t FluidSequencer::PresetsInMemory() { return owner_ ? owner_->Latest().presetsInMemory : 0; }

}  // namespace velmora::platform
