// back12: the starry sky over the hill, late at night after the festival. The
// same lone tree as at sunset, the Milky Way across the sky, the town's last
// glow behind the crest.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

// Signed distance from the Milky Way's centre line, which runs up to the right.
float BandDistance(float x, float y) { return (x - 120.0F) * 0.8F + (y - 470.0F) * 0.6F; }

}  // namespace

void PaintStarryHill(Canvas& canvas) {
  canvas.VerticalGradient(0, 480, {{0.0F, Hex(0x03050f)}, {0.5F, Hex(0x0a1330)}, {0.85F, Hex(0x1a2b52)}, {1.0F, Hex(0x2b3a60)}});
  canvas.Shade([](float x, float y, Rgb p) {
    const float v = BandDistance(x, y) - 160.0F;
    const float cloud = Fbm(x / 70.0F, y / 70.0F, 5, 23U);
    const float band = std::exp(-(v * v) / (2.0F * 70.0F * 70.0F));
    const float lanes = SmoothStep(0.5F, 0.68F, Fbm(x / 35.0F + 4.0F, y / 35.0F, 4, 29U)) * std::exp(-(v * v) / (2.0F * 25.0F * 25.0F));
    const float glow = band * (0.35F + cloud * 0.9F) * (1.0F - lanes * 0.8F);
    return p + Lerp(Hex(0x3a4a78), Hex(0xb8b0c8), Clamp01(glow - 0.2F)) * (glow * 0.45F);
  });
  Stars(canvas, 1500, 440.0F, 0.85F, 91U);
  // Extra faint stars crowded into the band.
  Rng rng(5U);
  for (int i = 0; i < 2500; ++i) {
    const float x = rng.Uniform(0.0F, 640.0F);
    const float y = rng.Uniform(0.0F, 440.0F);
    const float v = BandDistance(x, y) - 160.0F;
    if (rng.Unit() < std::exp(-(v * v) / (2.0F * 55.0F * 55.0F))) {
      canvas.FillCircle(x, y, 0.6F, Hex(0xe8ecff), rng.Uniform(0.15F, 0.6F), Blend::Add);
    }
  }
  // The town's glow from beyond the hill.
  canvas.Glow(470.0F, 430.0F, 360.0F, Hex(0x5a4060), 0.35F, 110.0F);
  canvas.Shade([](float x, float y, Rgb p) {
    const float crest = HillCrest(x) + 10.0F;
    const float edge = Clamp01(y - crest + 0.5F);
    const float tuft = Fbm(x / 3.0F, y / 8.0F, 2, 19U);
    return Lerp(p, Hex(0x05070d) * (0.9F + tuft * 0.3F) + Hex(0x101830) * std::exp(-(y - crest) / 6.0F), edge);
  });
  TreeSilhouette(canvas, 118.0F, HillCrest(118.0F) + 10.0F, 220.0F, Hex(0x04060c), 8U);
  canvas.Vignette(0.35F, 0.65F);
  canvas.Grain(0.012F, 12U);
}

}  // namespace velmora::back_gen
