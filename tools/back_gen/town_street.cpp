#include "town_street.h"

#include <array>
#include <cmath>

#include "noise.h"

namespace velmora::back_gen {
namespace {

constexpr float kFacade = 6.0F;
constexpr float kFar = 160.0F;

constexpr std::array kWalls{Hex(0xd8cbb4), Hex(0xc9b59a), Hex(0xe6ddd0), Hex(0xb7a48e),
                            Hex(0xcfc2ae), Hex(0xa9b3b5), Hex(0xd9c6a6), Hex(0xbfae9f)};
constexpr std::array kAwnings{Hex(0x3f6e8c), Hex(0xa8453c), Hex(0x4f7d4a), Hex(0xc08a35), Hex(0x6a4f7d)};

struct House {
  float z0;
  float z1;
  float height;
  Rgb wall;
  bool shop;
  Rgb awning;
  bool sign;
};

std::vector<House> Houses(std::uint32_t seed) {
  Rng rng(seed);
  std::vector<House> houses;
  float z = 2.0F;
  while (z < kFar) {
    const float depth = rng.Uniform(6.0F, 11.0F);
    // Low shop-houses: two storeys, now and then three.
    const int storeys = rng.Unit() < 0.25F ? 3 : 2;
    houses.push_back({z, z + depth, static_cast<float>(storeys) * 3.0F + rng.Uniform(0.2F, 0.9F),
                      kWalls[static_cast<std::size_t>(rng.Below(static_cast<int>(kWalls.size())))], rng.Unit() < 0.6F,
                      kAwnings[static_cast<std::size_t>(rng.Below(static_cast<int>(kAwnings.size())))],
                      rng.Unit() < 0.45F});
    z += depth + (rng.Unit() < 0.2F ? rng.Uniform(0.5F, 1.5F) : 0.0F);
  }
  return houses;
}

// One side of the street; side is -1 for the left and +1 for the right.
void Side(Canvas& canvas, const Camera& camera, const StreetLook& look, float side, std::uint32_t seed,
          std::vector<StreetLight>& lights) {
  const std::vector<House> houses = Houses(seed);
  Rng rng(seed * 7U + 1U);
  Rng lattice(seed * 13U + 5U);  // apart, so the windows keep their own draws
  const float fx = side * kFacade;
  const Rgb faceLight = side < 0.0F ? look.ambient + look.sunSide : look.ambient * 0.82F;
  for (auto it = houses.rbegin(); it != houses.rend(); ++it) {
    const House& h = *it;
    // Haze: far houses melt into the sky colour near the horizon.
    const float fog = SmoothStep(20.0F, kFar, h.z0) * 0.7F;
    const Rgb haze = look.ambient * 0.9F + Rgb{0.05F, 0.06F, 0.09F};
    auto tone = [&](Rgb c) { return Lerp(c, haze, fog); };
    const Rgb front = tone(h.wall * look.ambient * 0.92F);
    const Rgb facade = tone(h.wall * faceLight);
    camera.Fill(
        canvas,
        {{fx, 0, h.z0}, {fx + side * 30.0F, 0, h.z0}, {fx + side * 30.0F, h.height, h.z0}, {fx, h.height, h.z0}},
        front);
    camera.Fill(canvas, {{fx, 0, h.z0}, {fx, 0, h.z1}, {fx, h.height, h.z1}, {fx, h.height, h.z0}}, facade);
    // Roof eave and a dark line where wall meets roof.
    const Rgb roof = tone(Hex(0x4a4c58) * look.ambient);
    camera.Fill(canvas,
                {{fx, h.height, h.z0 - 0.3F},
                 {fx, h.height, h.z1 + 0.3F},
                 {fx - side * 0.7F, h.height - 0.35F, h.z1 + 0.3F},
                 {fx - side * 0.7F, h.height - 0.35F, h.z0 - 0.3F}},
                roof);
    camera.Fill(canvas,
                {{fx, h.height - 0.35F, h.z0},
                 {fx, h.height - 0.35F, h.z1},
                 {fx, h.height - 0.6F, h.z1},
                 {fx, h.height - 0.6F, h.z0}},
                tone(h.wall * faceLight * 0.7F));
    // Round tile ends along the eave's edge, where the street can see them.
    if (h.z0 < 50.0F) {
      const Rgb tileEnd = tone(Hex(0x3a3c48) * look.ambient);
      for (float tz = h.z0 - 0.25F; tz < h.z1 + 0.2F; tz += 0.3F) {
        const Vec2 a = camera.Project({fx - side * 0.7F, h.height - 0.36F, tz});
        const Vec2 b = camera.Project({fx - side * 0.7F, h.height - 0.36F, tz + 0.24F});
        const float r = 0.12F * camera.Scale(tz + 0.12F);
        canvas.FillEllipse((a.x + b.x) * 0.5F, (a.y + b.y) * 0.5F, std::max(std::abs(b.x - a.x) * 0.5F, 0.6F), r,
                           tileEnd);
      }
    }
    // Windows on the upper floors.
    const int storeys = static_cast<int>(h.height / 3.0F);
    for (int s = 1; s < storeys; ++s) {
      const float y0 = static_cast<float>(s) * 3.0F + 0.8F;
      for (float wz = h.z0 + 1.0F; wz + 1.3F < h.z1 - 0.6F; wz += 2.6F) {
        const bool lit = rng.Unit() < look.litShare;
        const Rgb glass = tone(lit ? look.windowLit : look.windowDark);
        camera.Fill(canvas,
                    {{fx, y0 - 0.1F, wz - 0.1F},
                     {fx, y0 - 0.1F, wz + 1.4F},
                     {fx, y0 + 1.5F, wz + 1.4F},
                     {fx, y0 + 1.5F, wz - 0.1F}},
                    tone(h.wall * faceLight * 0.75F));
        camera.Fill(canvas, {{fx, y0, wz}, {fx, y0, wz + 1.3F}, {fx, y0 + 1.4F, wz + 1.3F}, {fx, y0 + 1.4F, wz}},
                    glass);
        // The upper pane catches a little more sky.
        camera.Fill(canvas,
                    {{fx, y0 + 0.8F, wz}, {fx, y0 + 0.8F, wz + 1.3F}, {fx, y0 + 1.4F, wz + 1.3F}, {fx, y0 + 1.4F, wz}},
                    Rgb{1, 1, 1}, lit ? 0.08F : 0.12F);
        if (lit) {
          lights.push_back({camera.Project({fx, y0 + 0.7F, wz + 0.65F}), camera.Scale(wz) * 1.4F, look.windowLit});
        }
      }
    }
    if (h.shop) {
      const bool lit = look.litShare > 0.3F || rng.Unit() < 0.5F;
      const Rgb inside = lit ? look.windowLit * 0.95F : look.windowDark * 1.1F;
      camera.Fill(
          canvas,
          {{fx, 0.25F, h.z0 + 0.6F}, {fx, 0.25F, h.z1 - 0.6F}, {fx, 2.4F, h.z1 - 0.6F}, {fx, 2.4F, h.z0 + 0.6F}},
          tone(inside));
      // Mullions of the shop window.
      for (float mz = h.z0 + 2.2F; mz < h.z1 - 1.0F; mz += 1.8F) {
        camera.Fill(canvas, {{fx, 0.25F, mz}, {fx, 0.25F, mz + 0.12F}, {fx, 2.4F, mz + 0.12F}, {fx, 2.4F, mz}},
                    tone(h.wall * faceLight * 0.5F));
      }
      if (look.litShare > 0.3F || lit) {
        lights.push_back({camera.Project({fx, 1.2F, (h.z0 + h.z1) * 0.5F}), camera.Scale(h.z0) * 2.5F, look.windowLit});
      }
      // Awning: slopes out and down over the pavement, with a shaded underside band.
      const Rgb awning = tone(h.awning * look.ambient);
      camera.Fill(canvas,
                  {{fx, 3.0F, h.z0 + 0.3F},
                   {fx, 3.0F, h.z1 - 0.3F},
                   {fx - side * 1.3F, 2.5F, h.z1 - 0.3F},
                   {fx - side * 1.3F, 2.5F, h.z0 + 0.3F}},
                  awning);
      camera.Fill(canvas,
                  {{fx - side * 1.3F, 2.5F, h.z0 + 0.3F},
                   {fx - side * 1.3F, 2.5F, h.z1 - 0.3F},
                   {fx - side * 1.3F, 2.2F, h.z1 - 0.3F},
                   {fx - side * 1.3F, 2.2F, h.z0 + 0.3F}},
                  tone(h.awning * look.ambient * 0.7F));
    }
    if (!h.shop) {
      // A townhouse front: a wooden lattice over the ground floor, lit from
      // inside at night, under a small tiled pent roof.
      const bool litInside = look.litShare > 0.2F && lattice.Unit() < 0.6F;
      const Rgb behind = tone(litInside ? look.windowLit * 0.85F : Hex(0x2a2420) * faceLight);
      const Rgb wood = tone(Hex(0x6a4a30) * faceLight);
      camera.Fill(canvas,
                  {{fx, 0.2F, h.z0 + 0.4F}, {fx, 0.2F, h.z1 - 0.4F}, {fx, 2.6F, h.z1 - 0.4F}, {fx, 2.6F, h.z0 + 0.4F}},
                  behind);
      if (h.z0 < 45.0F) {
        for (float sz = h.z0 + 0.4F; sz < h.z1 - 0.45F; sz += 0.15F) {
          camera.Fill(canvas, {{fx, 0.2F, sz}, {fx, 0.2F, sz + 0.08F}, {fx, 2.6F, sz + 0.08F}, {fx, 2.6F, sz}}, wood);
        }
      } else {
        camera.Fill(
            canvas,
            {{fx, 0.2F, h.z0 + 0.4F}, {fx, 0.2F, h.z1 - 0.4F}, {fx, 2.6F, h.z1 - 0.4F}, {fx, 2.6F, h.z0 + 0.4F}}, wood,
            0.55F);
      }
      camera.Fill(
          canvas,
          {{fx, 2.6F, h.z0 + 0.3F}, {fx, 2.6F, h.z1 - 0.3F}, {fx, 2.75F, h.z1 - 0.3F}, {fx, 2.75F, h.z0 + 0.3F}}, wood);
      const Rgb tiles = tone(Hex(0x3e4048) * look.ambient);
      camera.Fill(canvas,
                  {{fx, 3.1F, h.z0 + 0.1F},
                   {fx, 3.1F, h.z1 - 0.1F},
                   {fx - side * 0.9F, 2.8F, h.z1 - 0.1F},
                   {fx - side * 0.9F, 2.8F, h.z0 + 0.1F}},
                  tone(Hex(0x4a3a30) * look.ambient));
      camera.Fill(canvas,
                  {{fx - side * 0.9F, 2.8F, h.z0 + 0.1F},
                   {fx - side * 0.9F, 2.8F, h.z1 - 0.1F},
                   {fx - side * 0.9F, 2.62F, h.z1 - 0.1F},
                   {fx - side * 0.9F, 2.62F, h.z0 + 0.1F}},
                  tiles);
      if (litInside) {
        lights.push_back({camera.Project({fx, 1.4F, (h.z0 + h.z1) * 0.5F}), camera.Scale(h.z0) * 2.0F, look.windowLit});
      }
    }
    if (h.sign && h.height > 6.5F) {
      // A vertical sign board standing out from the wall, facing the viewer.
      const float sz = h.z0 + 0.8F;
      const Rgb board = tone(h.awning * look.ambient * 1.2F + Rgb{0.1F, 0.1F, 0.1F} * look.ambient);
      camera.Fill(canvas, {{fx, 3.6F, sz}, {fx - side * 0.9F, 3.6F, sz}, {fx - side * 0.9F, 6.2F, sz}, {fx, 6.2F, sz}},
                  board);
      camera.Fill(canvas,
                  {{fx - side * 0.2F, 3.9F, sz},
                   {fx - side * 0.7F, 3.9F, sz},
                   {fx - side * 0.7F, 5.9F, sz},
                   {fx - side * 0.2F, 5.9F, sz}},
                  tone(Lerp(board, Rgb{1, 1, 0.95F} * look.ambient, 0.6F)));
      if (look.litShare > 0.3F) {
        lights.push_back({camera.Project({fx - side * 0.45F, 4.9F, sz}), camera.Scale(sz) * 2.0F,
                          board * 1.5F + look.windowLit * 0.3F});
      }
    }
  }
}

}  // namespace

Camera StreetCamera() { return Camera{420.0F, 320.0F, 250.0F, 1.6F, 0.0F}; }

void StreetGround(Canvas& canvas, const Camera& camera, const StreetLook& look) {
  // Granite setts from wall to wall, laid in staggered rows across the street.
  const std::vector<Vec3> ground{
      {-kFacade, 0, 0.5F}, {kFacade, 0, 0.5F}, {kFacade, 0, kFar * 3}, {-kFacade, 0, kFar * 3}};
  canvas.ShadePolygon(camera.ProjectPolygon(ground), [&](float x, float y) {
    const float z = camera.focal * camera.height / std::max(y - camera.horizonY, 0.3F);
    const float wx = (x - camera.centreX) * z / camera.focal;
    const float rowF = z / 0.2F;
    const float row = std::floor(rowF);
    const float along = wx / 0.32F + (static_cast<int>(row) % 2 == 0 ? 0.0F : 0.5F);
    const float col = std::floor(along);
    const float tint = HashUnit(static_cast<std::uint32_t>(col + 4096.0F), static_cast<std::uint32_t>(row), 23U);
    const float edge =
        std::min(std::min(rowF - row, 1.0F - (rowF - row)) * 0.2F, std::min(along - col, 1.0F - (along - col)) * 0.32F);
    const float pixel = 1.0F / camera.Scale(z);
    const float joint = (1.0F - SmoothStep(0.0F, 0.015F + pixel, edge)) * SmoothStep(40.0F, 6.0F, z);
    const bool inGutter = std::abs(wx) > kFacade - 0.7F;
    const Rgb base = inGutter ? look.gutter : look.stone;
    const Rgb stone = base * (0.93F + 0.14F * tint) * (0.94F + 0.12F * Fbm(wx / 0.3F, z / 0.3F, 2, 21U));
    const float depth = Clamp01((y - camera.horizonY) / (480.0F - camera.horizonY));
    return Lerp(stone, stone * 0.72F, joint) * (1.04F - depth * 0.18F);
  });
  // The drain channel's edge on each side.
  for (float side : {-1.0F, 1.0F}) {
    const float at = side * (kFacade - 0.7F);
    camera.Fill(canvas, {{at, 0, 0.5F}, {at + side * 0.06F, 0, 0.5F}, {at + side * 0.06F, 0, kFar}, {at, 0, kFar}},
                look.gutter * 0.6F, 0.8F);
  }
}

std::vector<StreetLight> StreetLanterns(Canvas& canvas, const Camera& camera, const StreetLook& look, float lit,
                                        const std::array<float, 2>& bareUntil) {
  constexpr float kWireY = 3.3F;
  constexpr float kStep = 1.1F;
  std::vector<StreetLight> lanterns;
  const std::array<Rgb, 2> papers{Hex(0xd8452e), Hex(0xf2e6cc)};
  for (std::size_t s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0F : 1.0F;
    const float wx = side * (kFacade - 1.55F);
    // The wire runs from hook to hook under the eaves, far first.
    std::vector<float> hooks;
    for (float z = 100.0F; z > 1.0F; z -= 4.4F) {
      hooks.push_back(z);
    }
    for (std::size_t i = 1; i < hooks.size(); ++i) {
      std::vector<Vec2> wire;
      for (int k = 0; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0F;
        const float z = hooks[i - 1] + (hooks[i] - hooks[i - 1]) * t;
        wire.push_back(camera.Project({wx, kWireY - 4.0F * t * (1.0F - t) * 0.18F, z}));
      }
      const float fog = SmoothStep(20.0F, 140.0F, hooks[i]) * 0.6F;
      canvas.Polyline(wire, std::max(0.02F * camera.Scale(hooks[i]), 0.7F),
                      Lerp(Hex(0x2a2624) * look.ambient, look.ambient * 0.8F, fog), 0.9F);
    }
    int count = 0;
    for (float z = 70.0F - kStep * 0.5F; z > bareUntil[s]; z -= kStep, ++count) {
      const float t = std::fmod(100.0F - z, 4.4F) / 4.4F;
      const Vec3 hook{wx, kWireY - 4.0F * t * (1.0F - t) * 0.18F, z};
      const float scale = camera.Scale(z);
      const Vec2 c = camera.Project({wx, hook.y - 0.45F, z});
      const float fog = SmoothStep(20.0F, 140.0F, z) * 0.6F;
      const Rgb paper = papers[static_cast<std::size_t>(count) % papers.size()];
      canvas.Line(camera.Project(hook), {c.x, c.y - 0.25F * scale}, std::max(0.02F * scale, 0.5F),
                  Hex(0x2a2624) * look.ambient, 0.8F);
      PaperLantern(canvas, c, 0.25F * scale, Lerp(paper, look.ambient * 0.8F, fog * (1.0F - lit)),
                   Lerp(look.ambient, look.ambient * 0.8F, fog), lit);
      lanterns.push_back({c, 0.25F * scale, paper});
    }
    // Where the hanging got to: a ladder against the eave on one side; on the
    // other a stepladder, legs spread across the street, and the carton of
    // folded lanterns at its foot.
    const float lz = bareUntil[s] + 0.6F;
    if (bareUntil[s] > 1.0F && s == 1) {
      const Rgb wood = Hex(0x9a7a52) * look.ambient;
      const float topX = side * (kFacade - 1.35F);
      const float footX = side * (kFacade - 2.5F);
      const float w = std::max(0.05F * camera.Scale(lz), 0.8F);
      for (float dz : {-0.22F, 0.22F}) {
        canvas.Line(camera.Project({footX, 0, lz + dz}), camera.Project({topX, 3.2F, lz + dz}), w, wood);
      }
      for (float t = 0.08F; t < 0.97F; t += 0.1F) {
        const float x = footX + (topX - footX) * t;
        canvas.Line(camera.Project({x, 3.2F * t, lz - 0.22F}), camera.Project({x, 3.2F * t, lz + 0.22F}),
                    std::max(0.035F * camera.Scale(lz), 0.6F), wood);
      }
    } else if (bareUntil[s] > 1.0F) {
      const Rgb rail = Hex(0xb0b4b8) * look.ambient;
      const float apexX = side * (kFacade - 1.9F);
      for (float dz : {-0.22F, 0.22F}) {
        const Vec2 apex = camera.Project({apexX, 2.3F, lz + dz});
        const float w = std::max(0.05F * camera.Scale(lz), 0.8F);
        canvas.Line(apex, camera.Project({apexX - side * 0.55F, 0, lz + dz}), w, rail);
        canvas.Line(apex, camera.Project({apexX + side * 0.45F, 0, lz + dz}), w, rail * 0.8F);
      }
      for (float t = 0.2F; t < 0.95F; t += 0.19F) {
        const float x = apexX - side * 0.55F * (1.0F - t);
        canvas.Line(camera.Project({x, 2.3F * t, lz - 0.22F}), camera.Project({x, 2.3F * t, lz + 0.22F}),
                    std::max(0.04F * camera.Scale(lz), 0.7F), rail);
      }
      const float bx = side * (kFacade - 2.9F);
      DrawBox(canvas, camera, {std::min(bx, bx + side * 0.6F), 0, lz - 1.0F},
              {std::max(bx, bx + side * 0.6F), 0.45F, lz - 0.4F},
              {Hex(0xc8a070) * look.ambient, Hex(0xa88258) * look.ambient, Hex(0x8a6a48) * look.ambient});
      const Vec2 top = camera.Project({bx + side * 0.3F, 0.5F, lz - 0.7F});
      PaperLantern(canvas, top, 0.14F * camera.Scale(lz - 0.7F), papers[0], look.ambient, 0.0F);
    }
  }
  return lanterns;
}

std::vector<StreetLight> StreetHouses(Canvas& canvas, const Camera& camera, const StreetLook& look) {
  std::vector<StreetLight> lights;
  Side(canvas, camera, look, -1.0F, 5U, lights);
  Side(canvas, camera, look, 1.0F, 9U, lights);
  return lights;
}

std::vector<float> StreetPoleDepths() { return {118.0F, 94.0F, 72.0F, 52.0F, 34.0F, 18.0F, 6.5F}; }

}  // namespace velmora::back_gen
