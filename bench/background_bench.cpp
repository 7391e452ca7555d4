// A background entry (the stage reads and decodes its JPEG and sets it as the
// picture) against reading and decoding the same file with TurboJPEG alone.
#include <benchmark/benchmark.h>

#include <string>

#include "app/frm_main.h"
#include "bench_host.h"
#include "benches.h"
#include "content/scenario/scenario.h"
#include "platform/host_paths.h"

namespace velmora::bench {

namespace {

void SetBackground(benchmark::State& state, const std::string& windowsPath) {
  BenchHost host;
  const auto lines = content::ScenarioLines();
  app::FrmMain window(host, lines);
  for (auto _ : state) {
    window.stage().SetBackground(windowsPath);
    benchmark::DoNotOptimize(host.surface().pixels().data());
    host.log.clear();
    host.filesDecoded.clear();
  }
}

void DecodeJpeg(benchmark::State& state, const std::string& windowsPath) {
  PlainDecoder decoder;
  const auto file = platform::ResolveHostPath(windowsPath, StageDir());
  for (auto _ : state) benchmark::DoNotOptimize(decoder.Decode(file));
}

}  // namespace

void RegisterBackgroundBenches() {
  // The opening picture, and the one of the heaviest stage entry.
  for (const char* name : {"back01", "back08"}) {
    const std::string path = std::string(R"(.\back\)") + name + ".jpg";
    benchmark::RegisterBenchmark(("SetBackground/" + std::string(name)).c_str(), SetBackground, path)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("DecodeJpeg/" + std::string(name)).c_str(), DecodeJpeg, path)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace velmora::bench
