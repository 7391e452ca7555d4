#include "in_window.h"

#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "bench_host.h"
#include "content/scenario/scenario.h"

namespace velmora::bench {

namespace {

class FirstTick : public platform::WindowHandler {
 public:
  using Measure = std::function<void(platform::SdlHost&, app::FrmMain&)>;
  FirstTick(platform::SdlHost& host, std::span<const std::u16string> lines, const Measure& measure)
      : host_(host), window_(host, lines), measure_(measure) {}
  void OnLoad() override { window_.OnLoad(); }
  void OnUnload() override { window_.OnUnload(); }
  void OnKeyDown() override {}
  void OnMouseDown() override {}
  void OnLabelClick(platform::LabelId) override {}
  void OnTimer(platform::TimerId timer) override {
    if (timer != window_.timMsg || done_) return;
    done_ = true;
    measure_(host_, window_);
    host_.Close();
  }

 private:
  platform::SdlHost& host_;
  app::FrmMain window_;
  const Measure& measure_;
  bool done_ = false;
};

}  // namespace

void InWindow(benchmark::State& state, const std::function<void(platform::SdlHost&, app::FrmMain&)>& measure) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const auto lines = content::ScenarioLines();
  auto host = platform::CreateSdlHost("velmora bench", std::make_unique<SilentMedia>());
  FirstTick handler(*host, lines, measure);
  host->Run(handler);
  if (state.iterations() == 0) state.SkipWithError("the window never ticked");
}

}  // namespace velmora::bench
