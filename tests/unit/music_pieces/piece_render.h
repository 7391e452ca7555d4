// A music file rendered offline through the program's own sequencer, with its
// reverb and chorus, at its own level: what the player hears, as samples.
#pragma once

#include <filesystem>
#include <vector>

namespace velmora::music_pieces {

struct Rendering {
  double lengthSeconds = 0.0;  // the piece's own length, as the sequencer reads it
  std::vector<float> stereo;   // interleaved left and right, 44.1 kHz, lengthSeconds long
};

// Throws std::runtime_error when the file cannot be opened or played.
Rendering RenderPiece(const std::filesystem::path& file);

struct LoopRendering {
  std::vector<float> stereo;
  std::vector<std::size_t> starts;  // frames at which the piece began, the first at 0
};

// The opening piece as the loop watcher plays it: asked once a second, first
// when firstTickFrames of it have been rendered, it is started again when it has
// finished. The sequencer counts the frames the audio device has taken, and the
// device still plays those after a stop, so where the question falls against the
// piece's end is all that decides how long the seam lasts.
LoopRendering RenderLooped(const std::filesystem::path& file, double seconds, std::size_t firstTickFrames);

constexpr int kRenderRate = 44100;

// Levels in dB relative to full scale, over frames [from, to) of both channels.
double RmsDb(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame);
double PeakDb(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame);

}  // namespace velmora::music_pieces
