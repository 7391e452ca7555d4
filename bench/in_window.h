// The real window on SDL's dummy video driver, for the figures of what the
// reader sees: the measured loop runs in the window's first typewriter tick,
// once the window shows, and the window closes after it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "app/frm_main.h"
#include "platform/sdl/sdl_host.h"

namespace velmora::bench {

void InWindow(benchmark::State& state, const std::function<void(platform::SdlHost&, app::FrmMain&)>& measure);

}  // namespace velmora::bench
