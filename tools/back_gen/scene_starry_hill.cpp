// back12: the starry sky over the hill on the festival night. The same lone
// tree as at sunset, the grass catching the starlight, the Milky Way across the
// sky, and below, the dark sea with the festival's lanterns drifting out on it
// from the harbour, small and warm.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

// Signed distance from the Milky Way's centre line, which runs up to the right.
float BandDistance(float x, float y) { return (x - 120.0F) * 0.8F + (y - 470.0F) * 0.6F; }

constexpr float kHorizon = 252.0F;

// The lanterns float out from the harbour below to the right and spread as the
// current carries them away, drawn far first with a short wavering reflection.
void DriftingLanterns(Canvas& canvas) {
  constexpr float kFocal = 420.0F;
  constexpr float kEye = 60.0F;  // the hill's height above the sea
  struct Light {
    float z;
    float x;
  };
  Rng rng(27U);
  std::vector<Light> lights;
  for (int i = 0; i < 420; ++i) {
    // More lanterns near the harbour than far out, where they have scattered.
    const float u = rng.Unit();
    const float z = 230.0F + 2600.0F * u * u;
    const float centre = 300.0F - 0.42F * (z - 230.0F);
    const float spread = 70.0F + 0.5F * (z - 230.0F);
    lights.push_back({z, centre + spread * (rng.Unit() + rng.Unit() - 1.0F)});
  }
  std::sort(lights.begin(), lights.end(), [](const Light& a, const Light& b) { return a.z > b.z; });
  constexpr std::array kColours{Hex(0xffb860), Hex(0xffa050), Hex(0xffd088), Hex(0xff8a48)};
  for (const Light& l : lights) {
    const float sx = 320.0F + kFocal * l.x / l.z;
    const float sy = kHorizon + kFocal * kEye / l.z;
    const float near = Clamp01(300.0F / l.z);
    const Rgb colour = kColours[static_cast<std::size_t>(rng.Below(static_cast<int>(kColours.size())))];
    canvas.Glow(sx, sy + 1.5F, 1.5F + 4.0F * near, colour, 0.08F + 0.2F * near, 4.0F + 10.0F * near);
    canvas.Glow(sx, sy, 2.0F + 6.0F * near, colour, 0.1F + 0.25F * near);
    canvas.FillEllipse(sx, sy, 0.5F + 1.2F * near, 0.4F + 0.9F * near, Lerp(colour, Hex(0xfff2d0), 0.6F),
                       0.6F + 0.4F * near);
  }
}

}  // namespace

void PaintStarryHill(Canvas& canvas) {
  canvas.VerticalGradient(
      0, 480, {{0.0F, Hex(0x03050f)}, {0.5F, Hex(0x0a1330)}, {0.85F, Hex(0x1a2b52)}, {1.0F, Hex(0x2b3a60)}});
  canvas.Shade([](float x, float y, Rgb p) {
    const float v = BandDistance(x, y) - 160.0F;
    const float cloud = Fbm(x / 70.0F, y / 70.0F, 5, 23U);
    const float band = std::exp(-(v * v) / (2.0F * 70.0F * 70.0F));
    const float lanes =
        SmoothStep(0.5F, 0.68F, Fbm(x / 35.0F + 4.0F, y / 35.0F, 4, 29U)) * std::exp(-(v * v) / (2.0F * 25.0F * 25.0F));
    const float glow = band * (0.35F + cloud * 0.9F) * (1.0F - lanes * 0.8F);
    return p + Lerp(Hex(0x3a4a78), Hex(0xb8b0c8), Clamp01(glow - 0.2F)) * (glow * 0.45F);
  });
  Stars(canvas, 1300, kHorizon - 4.0F, 0.85F, 91U);
  // Extra faint stars crowded into the band.
  Rng rng(5U);
  for (int i = 0; i < 2500; ++i) {
    const float x = rng.Uniform(0.0F, 640.0F);
    const float y = rng.Uniform(0.0F, kHorizon - 8.0F);
    const float v = BandDistance(x, y) - 160.0F;
    if (rng.Unit() < std::exp(-(v * v) / (2.0F * 55.0F * 55.0F))) {
      canvas.FillCircle(x, y, 0.6F, Hex(0xe8ecff), rng.Uniform(0.15F, 0.6F), Blend::Add);
    }
  }
  // The sea: the night sky faintly mirrored, the far shore a dark line, and the
  // town's glow from the harbour under the hill.
  {
    const Canvas above = canvas;
    canvas.Shade([&](float x, float y, Rgb p) {
      if (y < kHorizon) {
        return p;
      }
      const float depth = Clamp01((y - kHorizon) / 150.0F);
      const float ripple = (ValueNoise(x / 40.0F, y / (0.8F + depth * 4.0F), 37U) - 0.5F) * (3.0F + depth * 12.0F);
      const Rgb mirrored = above.Sample(static_cast<int>(x + ripple), static_cast<int>(2.0F * kHorizon - y));
      return Hex(0x03060e) + mirrored * (0.35F - depth * 0.15F);
    });
  }
  canvas.Shade([](float x, float y, Rgb p) {
    const float ridge = kHorizon - 3.0F - 9.0F * Fbm(x / 90.0F, 2.5F, 3, 38U) + std::max(0.0F, x - 380.0F) * 0.02F;
    return y > ridge && y < kHorizon + 0.5F ? Hex(0x060810) : p;
  });
  canvas.Glow(560.0F, 420.0F, 320.0F, Hex(0x5a4060), 0.3F, 120.0F);
  DriftingLanterns(canvas);
  canvas.Shade([](float x, float y, Rgb p) {
    const float crest = HillCrest(x) + 10.0F;
    const float edge = Clamp01(y - crest + 0.5F);
    const float tuft = Fbm(x / 3.0F, y / 8.0F, 2, 19U);
    return Lerp(p, Hex(0x05070d) * (0.9F + tuft * 0.3F) + Hex(0x101830) * std::exp(-(y - crest) / 6.0F), edge);
  });
  // Starlight on the grass: a faint green sheen down the slope and blades
  // standing up along the crest against the sea.
  canvas.Shade([](float x, float y, Rgb p) {
    const float below = y - HillCrest(x) - 10.0F;
    if (below < 0.0F) {
      return p;
    }
    const float sheen = std::exp(-below / 40.0F) * (0.6F + 0.4F * Fbm(x / 6.0F, y / 14.0F, 3, 39U));
    return p + Hex(0x0c1a16) * sheen;
  });
  Rng grass(40U);
  for (int i = 0; i < 900; ++i) {
    const float x = grass.Uniform(0.0F, 640.0F);
    const float base = HillCrest(x) + 10.0F + grass.Uniform(0.5F, 4.0F);
    const float height = grass.Uniform(3.0F, 9.0F);
    canvas.Line({x, base}, {x + grass.Uniform(-2.5F, 2.5F), base - height}, 0.8F, Hex(0x060a0e), 0.9F);
  }
  TreeSilhouette(canvas, 118.0F, HillCrest(118.0F) + 10.0F, 220.0F, Hex(0x04060c), 8U);
  canvas.Vignette(0.35F, 0.65F);
  canvas.Grain(0.012F, 12U);
}

}  // namespace velmora::back_gen
