// back11: the harbour on the night of the lantern festival. Strings of paper
// lanterns sway over the quay, their light doubled in the black water, and a
// few fireworks open over the sea.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

constexpr float kSeaY = 262.0F;

void Firework(Canvas& canvas, Vec2 centre, float radius, Rgb colour, std::uint32_t seed) {
  Rng rng(seed);
  canvas.Glow(centre.x, centre.y, radius * 1.4F, colour, 0.18F);
  for (int i = 0; i < 46; ++i) {
    const float a = static_cast<float>(i) / 46.0F * 6.2832F + rng.Uniform(-0.05F, 0.05F);
    const float r = radius * rng.Uniform(0.8F, 1.0F);
    const Vec2 tip{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r + r * 0.12F};
    const Vec2 mid{centre.x + std::cos(a) * r * 0.45F, centre.y + std::sin(a) * r * 0.45F};
    canvas.Line(mid, tip, 1.2F, colour, 0.45F, Blend::Add);
    canvas.FillCircle(tip.x, tip.y, 1.6F, Lerp(colour, Rgb{1, 1, 1}, 0.5F), 0.9F, Blend::Add);
  }
}

void Lantern(Canvas& canvas, Vec2 at, float size, Rgb colour) {
  canvas.Glow(at.x, at.y, size * 5.0F, colour, 0.28F);
  canvas.Line({at.x, at.y - size * 1.4F}, {at.x, at.y - size * 0.9F}, std::max(size * 0.15F, 0.6F), Hex(0x1a1010));
  canvas.FillEllipse(at.x, at.y, size * 0.8F, size, colour);
  // The paper glows brightest in the middle; ribs across it.
  canvas.FillEllipse(at.x - size * 0.1F, at.y - size * 0.05F, size * 0.45F, size * 0.65F, Hex(0xffe8a0), 0.7F);
  for (float k : {-0.5F, 0.0F, 0.5F}) {
    canvas.Line({at.x - size * 0.75F * std::sqrt(1.0F - k * k), at.y + k * size},
                {at.x + size * 0.75F * std::sqrt(1.0F - k * k), at.y + k * size}, std::max(size * 0.08F, 0.5F),
                colour * 0.6F, 0.6F);
  }
  canvas.FillRect(at.x - size * 0.45F, at.y - size * 1.02F, at.x + size * 0.45F, at.y - size * 0.85F, Hex(0x1a1010));
  canvas.FillRect(at.x - size * 0.45F, at.y + size * 0.85F, at.x + size * 0.45F, at.y + size * 1.02F, Hex(0x1a1010));
}

}  // namespace

void PaintFestivalNight(Canvas& canvas) {
  canvas.VerticalGradient(0, kSeaY,
                          {{0.0F, Hex(0x050818)}, {0.6F, Hex(0x14183a)}, {0.9F, Hex(0x3a2a4e)}, {1.0F, Hex(0x5a3a52)}});
  Stars(canvas, 260, 200.0F, 0.6F, 17U);
  Firework(canvas, {470.0F, 92.0F}, 58.0F, Hex(0xff7a9a), 3U);
  Firework(canvas, {560.0F, 150.0F}, 34.0F, Hex(0x9ad8ff), 4U);
  Firework(canvas, {395.0F, 160.0F}, 26.0F, Hex(0xffd070), 5U);
  // The far shore: hills and the lights of houses along the water.
  canvas.Shade([](float x, float y, Rgb p) {
    const float ridge = kSeaY - 10.0F - 26.0F * Fbm(x / 160.0F, 3.5F, 4, 73U) - std::max(0.0F, 200.0F - x) * 0.15F;
    return y > ridge && y < kSeaY + 1.0F ? Hex(0x0e1020) : p;
  });
  Rng shore(8U);
  for (int i = 0; i < 90; ++i) {
    const float x = shore.Uniform(0.0F, 640.0F);
    const float y = kSeaY - shore.Uniform(1.0F, 12.0F);
    canvas.FillCircle(x, y, 0.9F, Hex(0xffd08a), shore.Uniform(0.4F, 1.0F), Blend::Add);
  }
  // The lighthouse on the far breakwater, its beam sweeping over the sea.
  canvas.FillPolygon({{586, kSeaY}, {596, kSeaY}, {594, kSeaY - 40.0F}, {588, kSeaY - 40.0F}}, Hex(0x1c1e2c));
  canvas.FillPolygon({{591, kSeaY - 46.0F}, {420, kSeaY - 70.0F}, {420, kSeaY - 40.0F}}, Hex(0xfff2c0), 0.07F,
                     Blend::Add);
  canvas.Glow(591.0F, kSeaY - 44.0F, 24.0F, Hex(0xfff0c0), 0.7F);

  // Strings of lanterns hung from poles across the picture, far strings first.
  const std::array<Rgb, 3> colours{Hex(0xff5a3a), Hex(0xff8a30), Hex(0xffc040)};
  struct StringOfLanterns {
    Vec2 from;
    Vec2 to;
    float sag;
    float size;
    int count;
  };
  const std::array strings{StringOfLanterns{{6, 150}, {634, 140}, 36.0F, 6.0F, 20},
                           StringOfLanterns{{6, 40}, {320, 30}, 70.0F, 10.0F, 8},
                           StringOfLanterns{{320, 30}, {634, 50}, 66.0F, 10.0F, 8}};
  std::size_t colour = 0;
  for (const StringOfLanterns& s : strings) {
    const std::vector<Vec2> wire = Catenary(s.from, s.to, s.sag, s.count * 4);
    canvas.Polyline(wire, 1.0F, Hex(0x2a1a18));
    for (int i = 1; i < s.count; ++i) {
      const Vec2 hook = wire[static_cast<std::size_t>(i) * 4];
      Lantern(canvas, {hook.x, hook.y + s.size * 1.6F}, s.size, colours[colour++ % colours.size()]);
    }
  }
  // Black water carrying the reflections of everything above it.
  const Canvas above = canvas;
  canvas.Shade([&](float x, float y, Rgb p) {
    if (y < kSeaY) {
      return p;
    }
    const float depth = (y - kSeaY) / 220.0F;
    const float ripple = (ValueNoise(x / 30.0F, y / (1.0F + depth * 5.0F), 74U) - 0.5F) * (4.0F + depth * 20.0F);
    const Rgb mirrored = above.Sample(static_cast<int>(x + ripple), static_cast<int>(2.0F * kSeaY - y));
    return Hex(0x070a18) + mirrored * (0.6F - depth * 0.25F);
  });

  // Soften the reflections, as the swell does.
  canvas.BoxBlur(0, static_cast<int>(kSeaY) + 2, kWidth, kHeight, 1);

  // The near quay: stone edge, bollards and the poles that carry the strings.
  const float quayY = 436.0F;
  canvas.FillRect(0, quayY, 640, 480, Hex(0x171219));
  canvas.FillRect(0, quayY, 640, quayY + 3.0F, Hex(0x4a3436));
  for (float x = 30.0F; x < 640.0F; x += 110.0F) {
    canvas.FillRect(x, quayY - 12.0F, x + 12.0F, quayY, Hex(0x100c10));
    canvas.FillEllipse(x + 6.0F, quayY - 12.0F, 8.0F, 3.0F, Hex(0x241a20));
  }
  for (float x : {6.0F, 634.0F}) {
    canvas.Line({x, quayY}, {x, 20.0F}, 6.0F, Hex(0x120c10));
  }
  canvas.Vignette(0.35F, 0.65F);
  canvas.Grain(0.015F, 15U);
}

}  // namespace velmora::back_gen
