// The history on the wheel against what it must not cost more than: opening
// it against a frame, and scrolling back through every line against typing
// every line. All on the real window on SDL's dummy video driver.
#include <benchmark/benchmark.h>

#include "benches.h"
#include "engine/message_engine.h"
#include "in_window.h"

namespace velmora::bench {

namespace {

// Every line typed a character a tick, each tick presented, as a reader who
// lets every line type out sees it.
void TypeScenario(benchmark::State& state) {
  InWindow(state, [&](platform::SdlHost& host, app::FrmMain& window) {
    engine::MessageEngine& engine = window.engine();
    for (auto _ : state) {
      for (std::int16_t i = 0; i < engine::msgEnd; ++i) {
        engine.RestartAt(i);
        while (engine.msgDone == 0) {
          engine.TypewriterTick();
          host.Refresh();
        }
      }
    }
  });
}

// The same, once, in a window just opened, as a reader who starts the story
// meets it: every line typed for the first time, in fonts that have drawn
// nothing yet.
void TypeScenarioFirstTime(benchmark::State& state) { TypeScenario(state); }

// From the last line back to the first, a notch at a time, each presented,
// and closed again.
void ScrollBacklogThroughAll(benchmark::State& state) {
  InWindow(state, [&](platform::SdlHost& host, app::FrmMain& window) {
    window.engine().RestartAt(engine::msgEnd - 1);
    host.Refresh();
    for (auto _ : state) {
      for (int notch = 0; notch < engine::msgEnd; ++notch) {
        window.OnWheel(1);
        host.Refresh();
      }
      window.OnWheel(-engine::msgEnd);
      host.Refresh();
    }
    state.counters["notches"] = engine::msgEnd;
  });
}

// The same, once, in a window just opened: every line is laid out and set
// for the first time, in fonts that have drawn nothing yet.
void ScrollBacklogFirstTime(benchmark::State& state) { ScrollBacklogThroughAll(state); }

// The notch that opens the history, to its frame on the screen.
void OpenBacklog(benchmark::State& state) {
  InWindow(state, [&](platform::SdlHost& host, app::FrmMain& window) {
    window.engine().RestartAt(200);
    host.Refresh();
    for (auto _ : state) {
      window.OnWheel(1);
      host.Refresh();
      state.PauseTiming();
      window.OnWheel(-1);
      host.Refresh();
      state.ResumeTiming();
    }
  });
}

}  // namespace

void RegisterBacklogBenches() {
  benchmark::RegisterBenchmark("TypeScenario", TypeScenario)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("TypeScenarioFirstTime", TypeScenarioFirstTime)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ScrollBacklogThroughAll", ScrollBacklogThroughAll)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ScrollBacklogFirstTime", ScrollBacklogFirstTime)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("OpenBacklog", OpenBacklog)->Unit(benchmark::kMicrosecond);
}

}  // namespace velmora::bench
