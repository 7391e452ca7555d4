// A sprite draw (the mask and pose transfers over the character's rectangle,
// without the refresh) against copying as many bytes as the rectangle's pixels hold.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "benches.h"
#include "content/sprites/sprite_set.h"
#include "platform/surface.h"
#include "stage/stage.h"

namespace velmora::bench {

namespace {

// A screen that is not all one colour, so no transfer meets only zeros.
platform::Image Backdrop() {
  platform::Image image{platform::kScreenWidth, platform::kScreenHeight, {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = static_cast<platform::Pixel>(i * 2654435761u) & platform::kWhite;
  }
  return image;
}

void DrawSprite(benchmark::State& state, const stage::SpritePlacement& place, bool fused) {
  const auto mask = platform::BitmapView::FromBmpFile(content::SpriteFile(place.mask));
  const auto pose = platform::BitmapView::FromBmpFile(content::SpriteFile(stage::PoseHolderName(place.code, 0)));
  if (!mask || !pose) {
    state.SkipWithError("no such sprite");
    return;
  }
  platform::Surface surface;
  surface.SetPicture(Backdrop());
  const platform::MaskRuns runs(*mask, *pose);  // built once per pair, as the stage keeps them
  for (auto _ : state) {
    if (fused) {
      surface.MaskedBlt(place.x, place.y, place.width, place.height, *mask, *pose, runs);
    } else {
      surface.BitBlt(place.x, place.y, place.width, place.height, *mask, platform::RasterOp::SrcErase);
      surface.BitBlt(place.x, place.y, place.width, place.height, *pose, platform::RasterOp::SrcInvert);
    }
    benchmark::DoNotOptimize(surface.pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * place.width * place.height * 4);
}

void MemcpyRect(benchmark::State& state, const stage::SpritePlacement& place) {
  CopyBytes(state, static_cast<std::size_t>(place.width) * place.height * sizeof(platform::Pixel));
}

}  // namespace

void RegisterSpriteBenches() {
  for (const char* code : {"Tu", "Ko", "Ma", "Ao", "Sa"}) {
    const stage::SpritePlacement& place = *stage::PlacementFor(code);
    benchmark::RegisterBenchmark(("DrawSprite/" + std::string(code)).c_str(), DrawSprite, place, true);
    benchmark::RegisterBenchmark(("DrawSpriteTwoPass/" + std::string(code)).c_str(), DrawSprite, place, false);
    benchmark::RegisterBenchmark(("MemcpyRect/" + std::string(code)).c_str(), MemcpyRect, place);
  }
}

}  // namespace velmora::bench
