#include "piece_render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "platform/media/fluid_sequencer.h"
#include "platform/media/smf_reader.h"

namespace velmora::music_pieces {

namespace {

constexpr std::size_t kPeriod = 1024;

double LengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<platform::SmfPiece> smf = platform::ReadSmf(std::move(bytes));
  if (!smf) throw std::runtime_error(file.string() + ": not a MIDI file the sequencer plays");
  return smf->lengthSeconds;
}

// The program's sequencer as it plays: its own settings and level, only offline.
class OfflinePlayer {
 public:
  explicit OfflinePlayer(const std::filesystem::path& file) : sequencer_(Offline()) {
    if (!sequencer_.AwaitSoundFont()) throw std::runtime_error("no SoundFont could be loaded");
    const platform::Sequencer::OpenResult opened = sequencer_.Open(file);
    if (opened.error != platform::SequencerError::None) throw std::runtime_error(file.string() + ": cannot open");
    piece_ = opened.piece;
    Play();
  }
  ~OfflinePlayer() { sequencer_.Close(piece_); }

  void Play() {
    if (!sequencer_.PlayFromStart(piece_)) throw std::runtime_error("the sequencer did not play the piece");
  }
  bool Finished() { return sequencer_.IsFinished(piece_); }
  // Appends frames in periods the size of the audio device's, as its callback pulls them.
  void Render(std::vector<float>& stereo, std::size_t frames) {
    for (std::size_t done = 0; done < frames; done += kPeriod) {
      const std::size_t now = std::min(kPeriod, frames - done);
      const std::size_t at = stereo.size();
      stereo.resize(at + 2 * now);
      sequencer_.Render(std::span<float>(stereo.data() + at, 2 * now));
    }
  }

 private:
  static platform::FluidSequencer::Options Offline() {
    platform::FluidSequencer::Options options;
    options.output = platform::FluidSequencer::Output::Offline;
    return options;
  }
  platform::FluidSequencer sequencer_;
  platform::Sequencer::Piece piece_ = 0;
};

}  // namespace

Rendering RenderPiece(const std::filesystem::path& file) {
  Rendering out;
  out.lengthSeconds = LengthSeconds(file);
  OfflinePlayer player(file);
  player.Render(out.stereo, static_cast<std::size_t>(std::ceil(out.lengthSeconds * kRenderRate)));
  return out;
}

LoopRendering RenderLooped(const std::filesystem::path& file, double seconds, std::size_t firstTickFrames) {
  LoopRendering out;
  out.starts.push_back(0);
  OfflinePlayer player(file);
  const auto total = static_cast<std::size_t>(seconds * kRenderRate);
  for (std::size_t tick = firstTickFrames; out.stereo.size() / 2 < total; tick += kRenderRate) {
    player.Render(out.stereo, tick - out.stereo.size() / 2);
    if (!player.Finished()) continue;
    player.Play();
    out.starts.push_back(out.stereo.size() / 2);
  }
  return out;
}

double RmsDb(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
  toFrame = std::min(toFrame, stereo.size() / 2);
  double sum = 0.0;
  for (std::size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) sum += double{stereo[i]} * stereo[i];
  const double count = 2.0 * static_cast<double>(toFrame > fromFrame ? toFrame - fromFrame : 0);
  return count > 0 && sum > 0 ? 10.0 * std::log10(sum / count) : -200.0;
}

double PeakDb(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
  toFrame = std::min(toFrame, stereo.size() / 2);
  float peak = 0.0f;
  for (std::size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) peak = std::max(peak, std::abs(stereo[i]));
  return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

}  // namespace velmora::music_pieces
