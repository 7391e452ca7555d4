// The whole scenario in skip mode on the fake host with real pictures: every
// skip tick and typewriter tick from the first line to the end, against
// decoding the backgrounds that run loads, in the same order.
#include <benchmark/benchmark.h>

#include "app/frm_main.h"
#include "app/window_description.h"
#include "bench_host.h"
#include "benches.h"
#include "content/scenario/scenario.h"
#include "engine/message_engine.h"

namespace velmora::bench {

namespace {

constexpr platform::Millis kSkipIntervalMs = 80;

// From start-up, SKIP pressed and held until the index reaches the end;
// returns the pictures the skip loaded (start-up's own is not counted).
std::vector<std::filesystem::path> SkipToEnd(BenchHost& host, app::FrmMain& window) {
  host.filesDecoded.clear();
  host.ClickLabel(window.lbeSkip);
  for (int tick = 0; tick < engine::msgEnd && window.engine().msgPos < engine::msgEnd; ++tick) {
    host.AdvanceMs(kSkipIntervalMs);
  }
  return host.filesDecoded;
}

void SkipScenario(benchmark::State& state) {
  const auto lines = content::ScenarioLines();
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<BenchHost>();
    auto window = std::make_unique<app::FrmMain>(*host, lines);
    host->Run(*window);
    state.ResumeTiming();
    SkipToEnd(*host, *window);
    if (window->engine().msgPos != engine::msgEnd) state.SkipWithError("the skip did not reach the end");
    state.PauseTiming();
    window.reset();
    host.reset();
    state.ResumeTiming();
  }
}

void DecodeSkipBackgrounds(benchmark::State& state) {
  const auto lines = content::ScenarioLines();
  BenchHost host;
  app::FrmMain window(host, lines);
  host.Run(window);
  const auto files = SkipToEnd(host, window);
  PlainDecoder decoder;
  for (auto _ : state) {
    for (const auto& file : files) benchmark::DoNotOptimize(decoder.Decode(file));
  }
  state.counters["pictures"] = static_cast<double>(files.size());
}

}  // namespace

void RegisterSkipBenches() {
  benchmark::RegisterBenchmark("SkipScenario", SkipScenario)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DecodeSkipBackgrounds", DecodeSkipBackgrounds)->Unit(benchmark::kMillisecond);
}

}  // namespace velmora::bench
