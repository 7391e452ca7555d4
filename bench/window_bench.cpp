// The message window drawing, the heaviest stage update and the heaviest
// typewriter tick, each against the budget it has to fit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/frm_main.h"
#include "app/window_description.h"
#include "bench_host.h"
#include "benches.h"
#include "content/scenario/scenario.h"
#include "in_window.h"
#include "platform/sdl/screen_fit.h"
#include "platform/sdl/sdl_host.h"

namespace velmora::bench {

namespace {

constexpr std::int16_t kHeaviestUpdate = 131;  // speaker, a background and a sprite

void DrawMessageWindow(benchmark::State& state) {
  BenchHost host;
  const auto lines = content::ScenarioLines();
  app::FrmMain window(host, lines);
  for (auto _ : state) {
    window.DrawMessageWindow();
    benchmark::DoNotOptimize(host.surface().pixels().data());
    benchmark::ClobberMemory();
  }
}

// Copying as many bytes as the tinted regions' pixels hold.
void MemcpyTintedArea(benchmark::State& state) {
  std::size_t pixels = 0;
  for (const platform::Rect& r : app::kTintedRegions) {
    pixels += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
  }
  CopyBytes(state, pixels * sizeof(platform::Pixel));
}

void UpdateStage(benchmark::State& state) {
  BenchHost host;
  const auto lines = content::ScenarioLines();
  app::FrmMain window(host, lines);
  for (auto _ : state) {
    window.stage().UpdateStage(kHeaviestUpdate);
    benchmark::DoNotOptimize(host.surface().pixels().data());
    host.log.clear();
    host.filesDecoded.clear();
  }
}

// The real window on SDL's dummy video driver: the line is shown in full and
// then one character short, so that every tick changes the caption and the
// host lays out and draws the whole label again before it presents, as it does
// for each tick of a long line.
void TypewriterTick(benchmark::State& state, std::int16_t index) {
  InWindow(state, [&](platform::SdlHost& host, app::FrmMain& window) {
    engine::MessageEngine& engine = window.engine();
    const auto length = static_cast<std::int16_t>(engine.msgLines[static_cast<std::size_t>(index)].size());
    engine.msgPos = index;
    const int presentsBefore = host.presentCount();
    const int linesBefore = host.linesRendered();
    const std::int64_t pixelsBefore = host.pixelsSent();
    std::int16_t shown = 0;
    for (auto _ : state) {
      shown = shown == length ? static_cast<std::int16_t>(length - 1) : length;
      engine.msgCount = shown;
      engine.msgDone = 0;
      engine.TypewriterTick();
      host.Refresh();
    }
    // What each tick drew, so that a tick that drew nothing cannot pass for a fast one.
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["presents_per_tick"] = (host.presentCount() - presentsBefore) / ticks;
    state.counters["lines_per_tick"] = (host.linesRendered() - linesBefore) / ticks;
    state.counters["pixels_per_tick"] = static_cast<double>(host.pixelsSent() - pixelsBefore) / ticks;
  });
}

// The real window on SDL's dummy driver, presenting after a sprite-sized part
// of the surface was drawn in another colour: the cost of finding and sending
// what a stage change drew, without the picture's decoding.
class SpritePresentBench : public platform::WindowHandler {
 public:
  SpritePresentBench(platform::Host& host, benchmark::State& state) : host_(host), state_(state) {}
  void OnLoad() override {
    display_ = host_.CreateDisplay();
    display_->SetCooperativeLevel(platform::kCooperativeFullscreenExclusive);
    host_.AddTimer(1, true);
  }
  void OnUnload() override { display_.reset(); }
  void OnKeyDown() override {}
  void OnMouseDown() override {}
  void OnLabelClick(platform::LabelId) override {}
  void OnTimer(platform::TimerId) override {
    if (done_) return;
    done_ = true;
    host_.Refresh();
    bool red = false;
    for (auto _ : state_) {
      red = !red;
      host_.surface().FilledBox(200, 60, 439, 419, red ? platform::Rgb(200, 20, 30) : platform::Rgb(20, 200, 30));
      host_.Refresh();
    }
    host_.Close();
  }

 private:
  platform::Host& host_;
  benchmark::State& state_;
  std::unique_ptr<platform::Display> display_;
  bool done_ = false;
};

void PresentSpriteChange(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto host = platform::CreateSdlHost("velmora bench", std::make_unique<SilentMedia>());
  SpritePresentBench handler(*host, state);
  const int presentsBefore = host->presentCount();
  host->Run(handler);
  if (state.iterations() == 0) {
    state.SkipWithError("the window never ticked");
    return;
  }
  state.counters["presents_per_change"] =
      (host->presentCount() - presentsBefore) / static_cast<double>(state.iterations());
}

}  // namespace

// The whole picture scaled to fill a screen, as the first frame and every
// change of background draw it; against copying as many bytes as it writes.
void ScalePicture(benchmark::State& state, int screenWidth, int screenHeight) {
  const platform::ScreenFit fit(screenWidth, screenHeight, platform::kScreenWidth, platform::kScreenHeight);
  platform::PictureScaler scaler(fit);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight));
  for (auto _ : state) {
    scaler.Scale(picture.data(), platform::kScreenWidth, screen.data(), screenWidth, fit.placed());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

void RegisterWindowBenches() {
  for (auto [w, h] : {std::pair{1366, 768}, std::pair{1920, 1080}, std::pair{1280, 960}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    benchmark::RegisterBenchmark(("ScalePicture/" + size).c_str(), ScalePicture, w, h)->Unit(benchmark::kMicrosecond);
    const std::size_t placedBytes =
        static_cast<std::size_t>(platform::ScreenFit(w, h, 640, 480).placed().width) * static_cast<std::size_t>(h) * 4;
    benchmark::RegisterBenchmark(("MemcpyPlaced/" + size).c_str(), CopyBytes, placedBytes)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("DrawMessageWindow", DrawMessageWindow);
  benchmark::RegisterBenchmark("MemcpyTintedArea", MemcpyTintedArea);
  benchmark::RegisterBenchmark("UpdateStage/131", UpdateStage)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("PresentSpriteChange", PresentSpriteChange)->Unit(benchmark::kMicrosecond);

  // The longest scenario line.
  const auto lines = content::ScenarioLines();
  std::size_t longest = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() > lines[longest].size()) longest = i;
  }
  benchmark::RegisterBenchmark(("TypewriterTick/" + std::to_string(longest)).c_str(), TypewriterTick,
                               static_cast<std::int16_t>(longest))
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace velmora::bench
