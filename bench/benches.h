// The groups of benchmarks, registered by bench_main in this order. Each group
// registers its figure beside the baseline it is held to.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace velmora::bench {

// The baseline of the drawing figures: copying as many bytes with memcpy.
inline void CopyBytes(benchmark::State& state, std::size_t bytes) {
  std::vector<unsigned char> from(bytes, 0x5A);
  std::vector<unsigned char> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void RegisterSpriteBenches();      // DrawSprite/<code>, DrawSpriteTwoPass/<code>, MemcpyRect/<code>
void RegisterBackgroundBenches();  // SetBackground/<file>, DecodeJpeg/<file>
void RegisterWindowBenches();      // DrawMessageWindow, MemcpyTintedArea, UpdateStage/131, TypewriterTick/<index>
void RegisterSkipBenches();        // SkipScenario, DecodeSkipBackgrounds
void RegisterPieceBenches();       // PieceHandlers/<file>
void RegisterBacklogBenches();     // TypeScenario, ScrollBacklogThroughAll, OpenBacklog

}  // namespace velmora::bench
