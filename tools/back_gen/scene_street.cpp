// back02: the town street on a clear morning, seen down the middle: low
// shop-houses, utility poles and their wires against the sky, and the festival's
// lanterns half hung along the eaves, a stepladder left where the work got to.
#include "noise.h"
#include "scenes.h"
#include "town_street.h"

namespace velmora::back_gen {

void PaintTownStreet(Canvas& canvas) {
  const Camera camera = StreetCamera();
  canvas.VerticalGradient(0, camera.horizonY + 10.0F,
                          {{0.0F, Hex(0x4f8fd0)}, {0.6F, Hex(0x9cc6ea)}, {1.0F, Hex(0xdbe9f2)}});
  Clouds(canvas, 10.0F, 200.0F, {Hex(0xffffff), Hex(0xaebfd6), 0.55F, 170.0F, 55.0F, 0.95F}, 31U);
  // The hill beyond the end of the street, hazy with distance.
  canvas.Shade([&](float x, float y, Rgb p) {
    const float ridge = camera.horizonY - 26.0F - 22.0F * Fbm(x / 140.0F, 0.5F, 3, 41U) + std::abs(x - 360.0F) * 0.04F;
    return y > ridge ? Lerp(p, Hex(0x8aa6b8), 0.8F) : p;
  });
  canvas.VerticalGradient(camera.horizonY, 480.0F, {{0.0F, Hex(0x9a9a9a)}, {1.0F, Hex(0x6d6d70)}});

  const StreetLook look{Hex(0xf2efe8), Hex(0x241c0c), Hex(0x5d7890), Hex(0xffe2a8), 0.0F, Hex(0x9a968e), Hex(0x7a7872)};
  StreetGround(canvas, camera, look);
  StreetHouses(canvas, camera, look);
  // Festival morning: the lanterns are going up from the far end, not yet here.
  StreetLanterns(canvas, camera, look, 0.0F, {7.0F, 8.0F});

  // Shadows of the houses on the right fall across the pavement and a strip of road.
  const std::vector<Vec3> shadow{{kStreetPoleX - 1.6F, 0.01F, 0.5F},
                                 {6.0F, 0.01F, 0.5F},
                                 {6.0F, 0.01F, 160.0F},
                                 {kStreetPoleX - 1.6F, 0.01F, 160.0F}};
  canvas.FillPolygon(camera.ProjectPolygon(shadow), Hex(0x2a3550), 0.28F, Blend::Normal);

  // Utility poles with a cross-arm, and the wires sagging between them.
  const std::vector<float> depths = StreetPoleDepths();
  std::vector<std::array<Vec2, 3>> tops;
  for (float z : depths) {
    const float s = camera.Scale(z);
    const Vec2 foot = camera.Project({kStreetPoleX, 0, z});
    const Vec2 top = camera.Project({kStreetPoleX, 9.5F, z});
    const Rgb pole = Lerp(Hex(0x5a5650), Hex(0x9fb0bf), SmoothStep(10.0F, 120.0F, z) * 0.6F);
    canvas.Line(foot, top, std::max(0.28F * s, 0.8F), pole);
    canvas.Line({foot.x + 0.05F * s, foot.y}, {top.x + 0.05F * s, top.y}, std::max(0.1F * s, 0.4F), Hex(0x8a857c),
                0.6F);
    const Vec2 armL = camera.Project({kStreetPoleX - 1.1F, 8.8F, z});
    const Vec2 armR = camera.Project({kStreetPoleX + 1.1F, 8.8F, z});
    canvas.Line(armL, armR, std::max(0.14F * s, 0.6F), pole);
    const Vec2 box = camera.Project({kStreetPoleX - 0.35F, 6.2F, z});
    canvas.FillRect(box.x - 0.25F * s, box.y - 0.5F * s, box.x + 0.1F * s, box.y + 0.5F * s, Hex(0x6d6a64));
    tops.push_back({armL, top, armR});
  }
  for (std::size_t i = 1; i < tops.size(); ++i) {
    for (std::size_t w = 0; w < 3; ++w) {
      const Vec2 a = tops[i - 1][w];
      const Vec2 b = tops[i][w];
      const float sag = (b.y - camera.horizonY) * -0.03F + 3.0F + std::abs(b.x - a.x) * 0.06F;
      canvas.Polyline(Catenary(a, b, sag), 1.0F, Hex(0x2e3136), 0.85F);
    }
  }
  // A cable crossing the street to the houses on the left.
  const Vec2 crossFrom = tops[tops.size() - 2][0];
  canvas.Polyline(Catenary(crossFrom, camera.Project({-6.0F, 7.0F, 30.0F}), 10.0F), 1.0F, Hex(0x2e3136), 0.8F);
  canvas.Grain(0.02F, 2U);
}

}  // namespace velmora::back_gen
