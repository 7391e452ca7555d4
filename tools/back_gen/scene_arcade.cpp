// back10: the covered shopping arcade towards evening: an arched glass roof on
// ribs, shop fronts with awnings and signs on both sides, warm light everywhere.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {

void PaintArcade(Canvas& canvas) {
  const Camera camera{360.0F, 320.0F, 255.0F, 1.6F, 0.0F};
  constexpr float kHalf = 4.0F;
  constexpr float kWall = 6.5F;
  constexpr float kFar = 90.0F;
  // The far opening: a glimpse of the evening sky.
  canvas.VerticalGradient(0, 480, {{0.0F, Hex(0x3a3048)}, {0.5F, Hex(0x8a6a70)}, {1.0F, Hex(0xe0a878)}});
  // Floor tiles, polished enough to catch the lights.
  const std::vector<Vec3> floor{{-kHalf, 0, 0.5F}, {kHalf, 0, 0.5F}, {kHalf, 0, kFar}, {-kHalf, 0, kFar}};
  canvas.ShadePolygon(camera.ProjectPolygon(floor), [&](float x, float y) {
    const float z = camera.focal * camera.height / std::max(y - camera.horizonY, 0.5F);
    const float wx = (x - camera.centreX) * z / camera.focal;
    const bool dark = (static_cast<int>(std::floor(wx / 1.0F)) + static_cast<int>(std::floor(z / 1.0F))) % 2 == 0;
    const float shine = std::exp(-std::pow((x - 320.0F) / 60.0F, 2.0F)) * 0.15F;
    return (dark ? Hex(0x9a8a78) : Hex(0xb4a48c)) + Hex(0xffd8a0) * shine;
  });
  // Shops on both sides, far first: lit window, awning, sign board.
  const std::array<Rgb, 6> awnings{Hex(0xc8463a), Hex(0x3a6a9a), Hex(0x4a8a4a), Hex(0xe0a030), Hex(0x8a4a8a), Hex(0xd86a3a)};
  const std::array<Rgb, 4> walls{Hex(0xd8c8a8), Hex(0xc8b498), Hex(0xe0d4bc), Hex(0xb8a890)};
  Rng rng(101U);
  std::vector<std::pair<Vec2, float>> lamps;
  for (float side : {-1.0F, 1.0F}) {
    std::vector<float> starts;
    for (float z = 1.0F; z < kFar; z += rng.Uniform(5.0F, 8.0F)) {
      starts.push_back(z);
    }
    for (std::size_t i = starts.size(); i-- > 1;) {
      const float z0 = starts[i - 1];
      const float z1 = starts[i];
      const float fx = side * kHalf;
      const float fog = SmoothStep(10.0F, kFar, z0) * 0.6F;
      auto tone = [&](Rgb c) { return Lerp(c, Hex(0xc8a080), fog); };
      const Rgb awning = awnings[i % awnings.size()];
      camera.Fill(canvas, {{fx, 0, z0}, {fx, 0, z1}, {fx, kWall, z1}, {fx, kWall, z0}}, tone(walls[i % walls.size()]));
      camera.Fill(canvas, {{fx, 0.2F, z0 + 0.3F}, {fx, 0.2F, z1 - 0.3F}, {fx, 2.5F, z1 - 0.3F}, {fx, 2.5F, z0 + 0.3F}}, tone(Hex(0xffd898)));
      // Goods on shelves inside, as rows of coloured dabs.
      for (float y = 0.6F; y < 2.2F; y += 0.45F) {
        for (float z = z0 + 0.6F; z < z1 - 0.6F; z += 0.35F) {
          const Vec2 p = camera.Project({fx, y, z});
          const float s = camera.Scale(z);
          canvas.FillRect(p.x - 0.1F * s, p.y - 0.15F * s, p.x + 0.1F * s, p.y, tone(awnings[rng.Below(6)] * 0.9F), 0.8F);
        }
      }
      camera.Fill(canvas, {{fx, 2.9F, z0 + 0.2F}, {fx, 2.9F, z1 - 0.2F}, {fx - side * 1.2F, 2.4F, z1 - 0.2F}, {fx - side * 1.2F, 2.4F, z0 + 0.2F}}, tone(awning));
      for (float z = z0 + 0.2F; z < z1 - 0.5F; z += 0.8F) {
        camera.Fill(canvas, {{fx, 2.9F, z}, {fx, 2.9F, z + 0.4F}, {fx - side * 1.2F, 2.4F, z + 0.4F}, {fx - side * 1.2F, 2.4F, z}}, tone(Hex(0xf8f0e0)), 0.8F);
      }
      camera.Fill(canvas, {{fx - side * 1.2F, 2.4F, z0 + 0.2F}, {fx - side * 1.2F, 2.4F, z1 - 0.2F}, {fx - side * 1.2F, 2.2F, z1 - 0.2F}, {fx - side * 1.2F, 2.2F, z0 + 0.2F}},
                  tone(awning * 0.7F));
      // Sign board above the awning, with a band of lettering-like marks.
      camera.Fill(canvas, {{fx, 3.3F, z0 + 0.5F}, {fx, 3.3F, z1 - 0.5F}, {fx, 4.2F, z1 - 0.5F}, {fx, 4.2F, z0 + 0.5F}}, tone(Hex(0xf8f2e0)));
      for (float z = z0 + 0.9F; z < z1 - 0.9F; z += 0.7F) {
        camera.Fill(canvas, {{fx, 3.5F, z}, {fx, 3.5F, z + 0.45F}, {fx, 4.0F, z + 0.45F}, {fx, 4.0F, z}}, tone(awning * 0.8F));
      }
      // A hanging sign standing out from the wall, facing us.
      if (i % 2 == 0) {
        camera.Fill(canvas, {{fx, 4.6F, z0 + 0.4F}, {fx - side * 0.9F, 4.6F, z0 + 0.4F}, {fx - side * 0.9F, 5.8F, z0 + 0.4F}, {fx, 5.8F, z0 + 0.4F}}, tone(awning * 1.1F));
      }
      lamps.push_back({camera.Project({fx - side * 0.6F, 2.2F, (z0 + z1) * 0.5F}), camera.Scale((z0 + z1) * 0.5F)});
    }
  }
  // The roof: arched ribs receding, with pale glass between them.
  for (float z = kFar; z > 1.5F; z -= 3.0F) {
    std::vector<Vec2> rib;
    for (int i = 0; i <= 24; ++i) {
      const float a = 3.14159F * static_cast<float>(i) / 24.0F;
      rib.push_back(camera.Project({std::cos(a) * kHalf * 1.2F, kWall + std::sin(a) * 2.6F, z}));
    }
    std::vector<Vec2> glass = rib;
    for (int i = 24; i >= 0; --i) {
      const float a = 3.14159F * static_cast<float>(i) / 24.0F;
      glass.push_back(camera.Project({std::cos(a) * kHalf * 1.2F, kWall + std::sin(a) * 2.6F, z + 3.0F}));
    }
    canvas.FillPolygon(glass, Lerp(Hex(0xd8c0a8), Hex(0xb89898), SmoothStep(10.0F, kFar, z)), 0.9F);
    canvas.Polyline(rib, std::max(0.14F * camera.Scale(z), 0.8F), Hex(0x5a4a48));
    canvas.Line(camera.Project({-kHalf * 1.2F, kWall, z}), camera.Project({-kHalf, kWall, z}), std::max(0.14F * camera.Scale(z), 0.8F), Hex(0x5a4a48));
  }
  // Lights under the awnings and lanterns hung along the middle.
  for (const auto& [at, s] : lamps) {
    canvas.Glow(at.x, at.y, 2.5F * s, Hex(0xffc878), 0.22F);
  }
  for (float z = 60.0F; z > 3.0F; z -= 6.0F) {
    const Vec2 p = camera.Project({0.0F, 4.8F, z});
    const float s = camera.Scale(z);
    canvas.Line(camera.Project({0.0F, kWall + 2.6F, z}), p, std::max(0.03F * s, 0.5F), Hex(0x3a3030));
    canvas.Glow(p.x, p.y, 1.8F * s, Hex(0xffb860), 0.2F);
    canvas.FillCircle(p.x, p.y, 0.22F * s, Hex(0xfff0d0));
    // Their reflections in the polished floor.
    const Vec2 r = camera.Project({0.0F, -4.8F, z});
    canvas.Glow(r.x, r.y, 0.8F * s, Hex(0xffc080), 0.2F, 2.0F * s);
  }
  canvas.Vignette(0.3F, 0.7F);
  canvas.Grain(0.015F, 20U);
}

}  // namespace velmora::back_gen
