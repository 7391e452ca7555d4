// render_cost: where the synthesizer's time goes. Renders a piece as the
// owner thread does (4096-frame slices through the piece player, the
// program's own synthesizer settings), on this one thread, and prints the
// thread's processor time per second of music, once as the program plays and
// once with each effect turned off, beside the voices that sound on each
// channel, held and in their release.
// usage: velmora_render_cost <file.mid> [SECONDS=30] [SOUNDFONT]
#include <fluidsynth.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/fluid_sequencer.h"
#include "platform/media/piece_player.h"
#include "platform/media/smf_reader.h"
#include "platform/media/synth_engine.h"

namespace {

using velmora::platform::FluidSequencer;
using velmora::platform::kSynthSampleRate;
using velmora::platform::PiecePlayer;
using velmora::platform::ReadSmf;
using velmora::platform::SmfPiece;
using velmora::platform::SynthEngine;

constexpr int kSliceFrames = 4096;
constexpr int kChannels = 16;
constexpr int kPolyphony = 64;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Census {
  std::array<double, kChannels> held{};
  std::array<double, kChannels> released{};
  int slices = 0;
  int most = 0;
};

enum class Effects { AsPlayed, NoReverb, NoChorus, None };

// Processor seconds for `seconds` of the piece.
double Render(const std::filesystem::path& soundFont, const std::shared_ptr<const SmfPiece>& piece, double seconds,
              Effects effects, Census* census) {
  SynthEngine::Settings settings;
  settings.dynamicSampleLoading = false;  // every sample read before the clock starts
  SynthEngine::Loaded loaded = SynthEngine::Load(settings, soundFont);
  if (!loaded.engine) {
    std::fprintf(stderr, "render_cost: %s\n", loaded.problem.c_str());
    std::exit(1);
  }
  SynthEngine& engine = *loaded.engine;
  engine.ResetForPiece();
  fluid_synth_t* synth = engine.synth();
  if (effects == Effects::NoReverb || effects == Effects::None) fluid_synth_reverb_on(synth, -1, 0);
  PiecePlayer player(piece);
  std::vector<float> slice(2 * kSliceFrames);
  const auto frames = static_cast<long>(seconds * kSynthSampleRate);
  double spent = 0.0;
  for (long done = 0; done < frames; done += kSliceFrames) {
    const double before = ThreadSeconds();
    player.Render(engine, slice.data(), kSliceFrames);
    // The player turns the chorus on once a voice sends to it; off, it stays off.
    if (effects == Effects::NoChorus || effects == Effects::None) fluid_synth_chorus_on(synth, -1, 0);
    spent += ThreadSeconds() - before;
    if (census == nullptr) continue;
    std::array<fluid_voice_t*, kPolyphony> voices{};
    fluid_synth_get_voicelist(synth, voices.data(), kPolyphony, -1);
    int sounding = 0;
    for (fluid_voice_t* voice : voices) {
      if (voice == nullptr) break;
      ++sounding;
      (fluid_voice_is_on(voice) ? census->held : census->released)[fluid_voice_get_channel(voice)] += 1;
    }
    census->most = std::max(census->most, sounding);
    ++census->slices;
  }
  return spent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velmora_render_cost <file.mid> [SECONDS=30] [SOUNDFONT]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<SmfPiece> smf = ReadSmf(std::move(bytes));
  if (!smf) {
    std::fprintf(stderr, "render_cost: %s is not a MIDI file that can be played\n", argv[1]);
    return 1;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 30.0;
  std::filesystem::path soundFont = argc > 3 ? argv[3] : "";
  if (soundFont.empty()) {
    for (const auto& candidate : FluidSequencer::DefaultSoundFonts()) {
      if (std::filesystem::exists(candidate)) {
        soundFont = candidate;
        break;
      }
    }
  }
  SynthEngine::SilenceLogs();
  const auto piece = std::make_shared<const SmfPiece>(std::move(*smf));
  Census census;
  struct Row {
    const char* what;
    Effects effects;
  };
  const Row rows[] = {{"as the program plays it", Effects::AsPlayed},
                      {"without the reverb", Effects::NoReverb},
                      {"without the chorus", Effects::NoChorus},
                      {"without either", Effects::None}};
  std::printf("%s, its first %.0f s, %s\n", argv[1], seconds, soundFont.c_str());
  for (const Row& row : rows) {
    const double spent =
        Render(soundFont, piece, seconds, row.effects, row.effects == Effects::AsPlayed ? &census : nullptr);
    std::printf("  %-24s %7.1f ms = %.3f %% of a core\n", row.what, spent * 1000, 100 * spent / seconds);
  }
  double total = 0.0;
  for (int c = 0; c < kChannels; ++c) total += census.held[c] + census.released[c];
  std::printf("  voices: %.1f on average, %d at most; by channel, held + in their release:\n", total / census.slices,
              census.most);
  for (int c = 0; c < kChannels; ++c) {
    if (census.held[c] + census.released[c] == 0) continue;
    std::printf("    channel %2d: %4.1f + %4.1f\n", c + 1, census.held[c] / census.slices,
                census.released[c] / census.slices);
  }
  return 0;
}
