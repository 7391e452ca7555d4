// The groups of benchmarks, registered by bench_main in this order. Each group
// registers its figure beside the baseline it is held to.
#pragma once

namespace velmora::bench {

void RegisterSpriteBenches();      // DrawSprite/<code>, DrawSpriteTwoPass/<code>, MemcpyRect/<code>
void RegisterBackgroundBenches();  // SetBackground/<file>, DecodeJpeg/<file>
void RegisterWindowBenches();      // DrawMessageWindow, MemcpyTintedArea, UpdateStage/131, TypewriterTick/<index>
void RegisterSkipBenches();        // SkipScenario, DecodeSkipBackgrounds

}  // namespace velmora::bench
