// back04: the hill above the town at sunset. The sun sinks into the sea beyond
// the roofs; the lone tree of the childhood promise stands dark on the left.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {

void PaintHillSunset(Canvas& canvas) {
  constexpr float kSeaY = 268.0F;
  const Vec2 sun{448.0F, kSeaY - 14.0F};
  canvas.VerticalGradient(0, kSeaY,
                          {{0.0F, Hex(0x2b1f4f)},
                           {0.35F, Hex(0x6b3a78)},
                           {0.62F, Hex(0xc8566a)},
                           {0.85F, Hex(0xf39a4f)},
                           {1.0F, Hex(0xffd27a)}});
  // Warmer air around the sun.
  canvas.Glow(sun.x, sun.y, 420.0F, Hex(0xff9a40), 0.35F, 220.0F);
  // Long thin clouds lit from below.
  canvas.Shade([&](float x, float y, Rgb p) {
    if (y > kSeaY - 6.0F) {
      return p;
    }
    const float streak = Fbm(x / 230.0F, y / 9.0F, 4, 14U);
    const float band = SmoothStep(40.0F, 110.0F, y) * SmoothStep(kSeaY - 10.0F, 170.0F, y);
    const float c = SmoothStep(0.52F, 0.7F, streak) * band;
    const float nearSun = std::exp(-std::abs(x - sun.x) / 260.0F);
    const Rgb lit = Lerp(Hex(0x8a3f6a), Hex(0xffb070), nearSun * SmoothStep(60.0F, 220.0F, y));
    return Lerp(p, lit, c * 0.85F);
  });
  canvas.FillCircle(sun.x, sun.y, 30.0F, Hex(0xfff0c0));
  canvas.Glow(sun.x, sun.y, 90.0F, Hex(0xffd080), 0.6F);

  // Sea, darkening towards the viewer, with the sun's path glittering on it.
  canvas.Shade([&](float x, float y, Rgb p) {
    if (y < kSeaY) {
      return p;
    }
    const float t = (y - kSeaY) / 100.0F;
    Rgb sea = Lerp(Hex(0xb0566e), Hex(0x3a2450), Clamp01(t));
    const float width = 30.0F + (y - kSeaY) * 1.6F;
    const float path = std::exp(-std::pow((x - sun.x) / width, 2.0F));
    const float glint = SmoothStep(0.55F, 0.8F, ValueNoise(x / 9.0F, y / 1.3F, 15U));
    sea = sea + Hex(0xffc070) * (path * (0.25F + glint * 0.9F));
    return sea;
  });
  canvas.FillRect(0, kSeaY - 0.5F, 640, kSeaY + 0.8F, Hex(0xffd9a0), 0.5F);

  // The town below: roofs in silhouette along the shore, a few windows already lit.
  Rng town(21U);
  // Two rows of roofs, the further one hazier, stepping down to the shore.
  for (int row = 0; row < 2; ++row) {
    const Rgb townColour = row == 0 ? Hex(0x5a3055) : Hex(0x35203f);
    const float base = row == 0 ? 318.0F : 336.0F;
    float x = -10.0F - static_cast<float>(row) * 9.0F;
    while (x < 660.0F) {
      const float w = town.Uniform(12.0F, 28.0F);
      const float h = town.Uniform(8.0F, 20.0F) + 10.0F * std::exp(-std::pow((x - 280.0F) / 140.0F, 2.0F));
      const float top = base - h;
      const int shape = town.Below(3);
      if (shape == 0) {
        canvas.FillPolygon(
            {{x, base + 30.0F}, {x, top}, {x + w * 0.5F, top - w * 0.35F}, {x + w, top}, {x + w, base + 30.0F}},
            townColour);
      } else if (shape == 1) {
        canvas.FillPolygon({{x, base + 30.0F}, {x, top}, {x + w, top - w * 0.25F}, {x + w, base + 30.0F}}, townColour);
      } else {
        canvas.FillRect(x, top - 4.0F, x + w, base + 30.0F, townColour);
      }
      if (town.Unit() < 0.55F) {
        const float wx = x + town.Uniform(0.2F, 0.7F) * w;
        const float wy = top + town.Uniform(0.3F, 0.7F) * h;
        canvas.FillRect(wx, wy, wx + 3.0F, wy + 3.0F, Hex(0xffc46a), row == 0 ? 0.6F : 0.95F);
        canvas.Glow(wx + 1.5F, wy + 1.5F, 9.0F, Hex(0xffa040), 0.3F);
      }
      x += w + town.Uniform(-2.0F, 3.0F);
    }
  }
  canvas.FillRect(0, 340.0F, 640, 480.0F, Hex(0x35203f));

  // The hill in the foreground, with grass catching the last light on its crest.
  canvas.Shade([&](float px, float py, Rgb p) {
    const float crest = HillCrest(px) - 40.0F;
    if (py < crest - 1.0F) {
      return p;
    }
    const float edge = Clamp01(py - crest + 1.0F);
    const float rim = std::exp(-(py - crest) / 5.0F) * 0.5F;
    const float tuft = Fbm(px / 3.0F, py / 8.0F, 2, 19U);
    const Rgb ground = Lerp(Hex(0x2a1830), Hex(0x150c1c), Clamp01((py - crest) / 120.0F)) * (0.85F + tuft * 0.3F) +
                       Hex(0xd06a50) * rim;
    return Lerp(p, ground, edge);
  });
  TreeSilhouette(canvas, 118.0F, HillCrest(118.0F) - 40.0F, 230.0F, Hex(0x1a0f20), 8U);
  canvas.Vignette(0.3F, 0.7F);
  canvas.Grain(0.015F, 6U);
}

}  // namespace velmora::back_gen
