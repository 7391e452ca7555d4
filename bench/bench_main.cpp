#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_host.h"
#include "benches.h"

int main(int argc, char** argv) {
  // The program's paths are relative to the folder it runs in; so are ours.
  std::filesystem::current_path(velmora::bench::StageDir());
  velmora::bench::RegisterSpriteBenches();
  velmora::bench::RegisterBackgroundBenches();
  velmora::bench::RegisterWindowBenches();
  velmora::bench::RegisterSkipBenches();
  velmora::bench::RegisterPieceBenches();
  velmora::bench::RegisterBacklogBenches();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
