// The time a handler of the window's thread may spend on a piece, for the
// densest files the reader lets through and for one it refuses: opening and
// starting it, one slice of rendering (a handler that needs the synthesizer
// while the renderer is at work waits that long at most: the first slice
// also reads the file into the player), and stopping and closing it. The
// FluidSynth sequencer, offline, on the installed SoundFont.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benches.h"
#include "platform/media/fluid_sequencer.h"
#include "support/smf_writer.h"

namespace velmora::bench {

namespace {

using platform::FluidSequencer;
using platform::SequencerError;

using platform::testing::Smf;
using platform::testing::Track;

// `groups` groups of `notes` notes struck and released together, one group
// every `everyTicks` ticks (480 to the quarter at 120 bpm: 960 a second).
std::vector<std::uint8_t> NoteGroups(int groups, int notes, std::uint32_t everyTicks) {
  Track track;
  for (int g = 0; g < groups; ++g) {
    for (int n = 0; n < notes; ++n) {
      const auto key = static_cast<std::uint8_t>(36 + n % 60);
      track.Event(n == 0 && g > 0 ? everyTicks : 0, {0x90, key, 100}).Event(0, {0x80, key, 0});
    }
  }
  return Smf({track.End()}, 0);
}

// `events` system-exclusive messages of `bytes` bytes each: a file near the
// size limit with few events, all of it copied by the player.
std::vector<std::uint8_t> Sysex(int events, std::uint32_t bytes) {
  std::vector<std::uint8_t> data(bytes - 1, 0x10);
  data.push_back(0xF7);
  Track track;
  for (int e = 0; e < events; ++e) track.SysEx(0, data);
  return Smf({track.End()}, 0);
}

FluidSequencer& Sequencer() {
  static FluidSequencer* sequencer = [] {
    FluidSequencer::Options options;
    options.output = FluidSequencer::Output::Offline;
    auto* made = new FluidSequencer(options);  // lives as long as the benchmark process
    made->AwaitSoundFont();
    return made;
  }();
  return *sequencer;
}

void PieceHandlers(benchmark::State& state, std::vector<std::uint8_t> file, bool refused) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("velmora-bench-piece-" + std::to_string(getpid()) + ".mid");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  FluidSequencer& sequencer = Sequencer();
  std::vector<float> slice(2 * 4096);
  for (auto _ : state) {
    const auto opened = sequencer.Open(path);
    if ((opened.error != SequencerError::None) != refused) {
      state.SkipWithError("the reader's verdict on the file changed");
      break;
    }
    if (refused) continue;
    sequencer.PlayFromStart(opened.piece);
    state.PauseTiming();
    sequencer.AwaitOwner();  // the instruments load on the owner thread, off the window's thread
    state.ResumeTiming();
    sequencer.Render(slice);
    sequencer.Stop(opened.piece);
    sequencer.Close(opened.piece);
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  std::filesystem::remove(path);
}

}  // namespace

void RegisterPieceBenches() {
  // 10,000 note events at one instant: as many as a second may hold.
  benchmark::RegisterBenchmark("PieceHandlers/instant10000", PieceHandlers, NoteGroups(1, 5000, 0), false)
      ->Unit(benchmark::kMillisecond);
  // 99,900 note events, 900 every tenth of a second: about as many events as a file may have.
  benchmark::RegisterBenchmark("PieceHandlers/events99900", PieceHandlers, NoteGroups(111, 450, 96), false)
      ->Unit(benchmark::kMillisecond);
  // 16,000,000 bytes in 160 system-exclusive messages: near the size limit, accepted.
  benchmark::RegisterBenchmark("PieceHandlers/sysex16mb", PieceHandlers, Sysex(160, 100'000), false)
      ->Unit(benchmark::kMillisecond);
  // 500,000 notes at one instant (4 MB), refused: what refusing costs.
  benchmark::RegisterBenchmark("PieceHandlers/refused500000", PieceHandlers, NoteGroups(1, 500000, 0), true)
      ->Unit(benchmark::kMillisecond);
  // 1,900,000 notes at one instant (15 MB, just under the size limit), refused.
  benchmark::RegisterBenchmark("PieceHandlers/refused1900000", PieceHandlers, NoteGroups(1, 1900000, 0), true)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace velmora::bench
