// back09: the harbour in the afternoon: a wooden pier running out into the bay,
// fishing boats at their moorings, the lighthouse on the breakwater.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

void Boat(Canvas& canvas, Vec2 at, float size, Rgb hull, bool mirror) {
  const float m = mirror ? -1.0F : 1.0F;
  canvas.FillPolygon({{at.x - size, at.y - m * size * 0.25F}, {at.x + size * 1.1F, at.y - m * size * 0.3F}, {at.x + size * 0.8F, at.y + m * size * 0.12F},
                      {at.x - size * 0.8F, at.y + m * size * 0.12F}},
                     hull);
  canvas.FillRect(at.x - size, at.y - m * size * 0.25F - 1.0F, at.x + size * 1.1F, at.y - m * size * 0.25F + 1.0F, Hex(0xf0f0ea), 0.8F);
  const float cabinTop = at.y - m * size * 0.75F;
  const float cabinBottom = at.y - m * size * 0.25F;
  canvas.FillRect(at.x - size * 0.2F, std::min(cabinTop, cabinBottom), at.x + size * 0.45F, std::max(cabinTop, cabinBottom), Hex(0xf4f2ea));
  canvas.FillRect(at.x - size * 0.1F, std::min(cabinTop, cabinBottom) + size * 0.12F, at.x + size * 0.35F, std::min(cabinTop, cabinBottom) + size * 0.28F,
                  Hex(0x3a5a78));
  canvas.Line({at.x - size * 0.55F, at.y - m * size * 0.25F}, {at.x - size * 0.55F, at.y - m * size * 1.5F}, std::max(size * 0.05F, 0.8F), Hex(0x5a4a3a));
}

}  // namespace

void PaintHarbour(Canvas& canvas) {
  constexpr float kSeaY = 232.0F;
  const Camera camera{400.0F, 260.0F, kSeaY, 3.0F, 0.0F};
  canvas.VerticalGradient(0, kSeaY, {{0.0F, Hex(0x4a88c8)}, {0.75F, Hex(0xa8cce4)}, {1.0F, Hex(0xf2e6cc)}});
  Clouds(canvas, 20.0F, 200.0F, {Hex(0xfffaf0), Hex(0xb8b0b8), 0.45F, 220.0F, 45.0F, 0.95F}, 91U);
  // Headland across the bay on the left, green and hazy.
  canvas.Shade([](float x, float y, Rgb p) {
    const float ridge = kSeaY - 6.0F - std::max(0.0F, 380.0F - x) * 0.16F - 14.0F * Fbm(x / 60.0F, 2.0F, 4, 92U);
    if (y < ridge || y > kSeaY) {
      return p;
    }
    return Lerp(Hex(0x6f9078), Hex(0x5a7a62), Fbm(x / 10.0F, y / 5.0F, 3, 93U));
  });
  // The breakwater and lighthouse on the right.
  canvas.FillRect(380.0F, kSeaY - 5.0F, 640.0F, kSeaY + 1.0F, Hex(0xb8b4a8));
  canvas.FillRect(380.0F, kSeaY - 1.0F, 640.0F, kSeaY + 1.0F, Hex(0x807c74));
  const float lx = 520.0F;
  canvas.FillPolygon({{lx - 9.0F, kSeaY - 5.0F}, {lx + 9.0F, kSeaY - 5.0F}, {lx + 6.0F, kSeaY - 70.0F}, {lx - 6.0F, kSeaY - 70.0F}}, Hex(0xf8f6f0));
  canvas.FillPolygon({{lx + 2.0F, kSeaY - 5.0F}, {lx + 9.0F, kSeaY - 5.0F}, {lx + 6.0F, kSeaY - 70.0F}, {lx + 1.0F, kSeaY - 70.0F}}, Hex(0xc8c8c8), 0.7F);
  for (float band : {30.0F, 52.0F}) {
    canvas.FillRect(lx - 8.5F + band * 0.04F, kSeaY - band - 6.0F, lx + 8.5F - band * 0.04F, kSeaY - band, Hex(0xc83a32));
  }
  canvas.FillRect(lx - 5.0F, kSeaY - 80.0F, lx + 5.0F, kSeaY - 70.0F, Hex(0x4a5a68));
  canvas.FillPolygon({{lx - 7.0F, kSeaY - 80.0F}, {lx + 7.0F, kSeaY - 80.0F}, {lx, kSeaY - 88.0F}}, Hex(0xc83a32));
  canvas.FillRect(lx - 9.0F, kSeaY - 71.0F, lx + 9.0F, kSeaY - 69.0F, Hex(0x333333));

  // Sea: reflected sky broken by waves, with the sun's glitter.
  const Canvas above = canvas;
  canvas.Shade([&](float x, float y, Rgb p) {
    if (y < kSeaY) {
      return p;
    }
    const float depth = (y - kSeaY) / 248.0F;
    const float wave = ValueNoise(x / (20.0F + depth * 60.0F), y / (1.2F + depth * 8.0F), 94U);
    const Rgb mirrored = above.Sample(static_cast<int>(x + (wave - 0.5F) * 10.0F * (1.0F + depth * 3.0F)), static_cast<int>(2.0F * kSeaY - y));
    Rgb sea = Lerp(mirrored, Lerp(Hex(0x3a7aa8), Hex(0x1e4a78), depth), 0.55F + depth * 0.3F);
    sea = sea * (0.9F + wave * 0.2F);
    const float glint = SmoothStep(0.78F, 0.92F, ValueNoise(x / 8.0F, y / 1.2F, 95U)) * std::exp(-std::pow((x - 200.0F) / (80.0F + y - kSeaY), 2.0F));
    return sea + Hex(0xfff4d8) * (glint * 0.8F);
  });
  // Boats at their moorings, with their wobbling reflections.
  const std::array<std::pair<Vec2, float>, 3> boats{{{{430.0F, 262.0F}, 26.0F}, {{330.0F, 250.0F}, 16.0F}, {{590.0F, 280.0F}, 34.0F}}};
  const std::array<Rgb, 3> hulls{Hex(0x2f5f8a), Hex(0xb84a3a), Hex(0xe8e4dc)};
  for (std::size_t i = 0; i < boats.size(); ++i) {
    const auto& [at, size] = boats[i];
    Boat(canvas, {at.x, at.y + size * 0.25F}, size, hulls[i] * 0.7F, true);
    canvas.BoxBlur(static_cast<int>(at.x - size * 1.2F), static_cast<int>(at.y), static_cast<int>(at.x + size * 1.3F),
                   static_cast<int>(at.y + size * 1.6F), 1);
    Boat(canvas, at, size, hulls[i], false);
  }
  // The wooden pier from the lower left out into the bay, on its piles.
  const float pierX0 = -9.0F;
  const float pierX1 = -5.0F;
  const float deckY = 2.0F;
  for (float z = 60.0F; z > 3.0F; z -= 3.0F) {
    for (float px : {pierX0 + 0.2F, pierX1 - 0.2F}) {
      const Vec2 top = camera.Project({px, deckY, z});
      const Vec2 bottom = camera.Project({px, 0.0F, z});
      canvas.Line(top, bottom, std::max(0.3F * camera.Scale(z), 1.0F), Hex(0x3a2e24));
      canvas.FillEllipse(bottom.x, bottom.y, 0.4F * camera.Scale(z), 0.08F * camera.Scale(z), Hex(0xe0ecf4), 0.4F);
    }
  }
  camera.Fill(canvas, {{pierX1, deckY - 0.3F, 1.0F}, {pierX1, deckY, 1.0F}, {pierX1, deckY, 60.0F}, {pierX1, deckY - 0.3F, 60.0F}}, Hex(0x5a4634));
  const std::vector<Vec3> deck{{pierX0, deckY, 1.0F}, {pierX1, deckY, 1.0F}, {pierX1, deckY, 60.0F}, {pierX0, deckY, 60.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(deck), [&](float x, float y) {
    const float plank = std::fmod((y - kSeaY) * (y - kSeaY) * 0.02F, 1.0F) < 0.12F ? 0.8F : 1.0F;
    return Lerp(Hex(0x9a7a58), Hex(0xb89670), Fbm(x / 20.0F, y / 2.0F, 2, 96U)) * plank;
  });
  for (float z = 4.0F; z < 60.0F; z += 6.0F) {
    const Vec2 foot = camera.Project({pierX1 - 0.1F, deckY, z});
    const Vec2 top = camera.Project({pierX1 - 0.1F, deckY + 0.5F, z});
    canvas.Line(foot, top, std::max(0.25F * camera.Scale(z), 1.0F), Hex(0x4a3a2c));
    canvas.FillEllipse(top.x, top.y, 0.25F * camera.Scale(z), 0.12F * camera.Scale(z), Hex(0x2a2420));
  }
  canvas.Vignette(0.2F, 0.75F);
  canvas.Grain(0.015F, 19U);
}

}  // namespace velmora::back_gen
