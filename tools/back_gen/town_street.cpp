#include "town_street.h"

#include <array>

#include "noise.h"

namespace velmora::back_gen {
namespace {

constexpr float kRoadHalf = 3.6F;
constexpr float kFacade = 6.0F;
constexpr float kFar = 160.0F;

constexpr std::array kWalls{Hex(0xd8cbb4), Hex(0xc9b59a), Hex(0xe6ddd0), Hex(0xb7a48e), Hex(0xcfc2ae),
                            Hex(0xa9b3b5), Hex(0xd9c6a6), Hex(0xbfae9f)};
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
    const int storeys = 2 + rng.Below(3);
    houses.push_back({z, z + depth, static_cast<float>(storeys) * 3.0F + rng.Uniform(0.2F, 0.9F),
                      kWalls[static_cast<std::size_t>(rng.Below(static_cast<int>(kWalls.size())))],
                      rng.Unit() < 0.6F, kAwnings[static_cast<std::size_t>(rng.Below(static_cast<int>(kAwnings.size())))],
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
    camera.Fill(canvas, {{fx, 0, h.z0}, {fx + side * 30.0F, 0, h.z0}, {fx + side * 30.0F, h.height, h.z0}, {fx, h.height, h.z0}},
                front);
    camera.Fill(canvas, {{fx, 0, h.z0}, {fx, 0, h.z1}, {fx, h.height, h.z1}, {fx, h.height, h.z0}}, facade);
    // Roof eave and a dark line where wall meets roof.
    const Rgb roof = tone(Hex(0x4a4c58) * look.ambient);
    camera.Fill(canvas, {{fx, h.height, h.z0 - 0.3F}, {fx, h.height, h.z1 + 0.3F}, {fx - side * 0.7F, h.height - 0.35F, h.z1 + 0.3F},
                 {fx - side * 0.7F, h.height - 0.35F, h.z0 - 0.3F}},
                roof);
    camera.Fill(canvas, {{fx, h.height - 0.35F, h.z0}, {fx, h.height - 0.35F, h.z1}, {fx, h.height - 0.6F, h.z1}, {fx, h.height - 0.6F, h.z0}},
                tone(h.wall * faceLight * 0.7F));
    // Windows on the upper floors.
    const int storeys = static_cast<int>(h.height / 3.0F);
    for (int s = 1; s < storeys; ++s) {
      const float y0 = static_cast<float>(s) * 3.0F + 0.8F;
      for (float wz = h.z0 + 1.0F; wz + 1.3F < h.z1 - 0.6F; wz += 2.6F) {
        const bool lit = rng.Unit() < look.litShare;
        const Rgb glass = tone(lit ? look.windowLit : look.windowDark);
        camera.Fill(canvas, {{fx, y0 - 0.1F, wz - 0.1F}, {fx, y0 - 0.1F, wz + 1.4F}, {fx, y0 + 1.5F, wz + 1.4F}, {fx, y0 + 1.5F, wz - 0.1F}},
                    tone(h.wall * faceLight * 0.75F));
        camera.Fill(canvas, {{fx, y0, wz}, {fx, y0, wz + 1.3F}, {fx, y0 + 1.4F, wz + 1.3F}, {fx, y0 + 1.4F, wz}}, glass);
        // The upper pane catches a little more sky.
        camera.Fill(canvas, {{fx, y0 + 0.8F, wz}, {fx, y0 + 0.8F, wz + 1.3F}, {fx, y0 + 1.4F, wz + 1.3F}, {fx, y0 + 1.4F, wz}},
                    Rgb{1, 1, 1}, lit ? 0.08F : 0.12F);
        if (lit) {
          lights.push_back({camera.Project({fx, y0 + 0.7F, wz + 0.65F}), camera.Scale(wz) * 1.4F, look.windowLit});
        }
      }
    }
    if (h.shop) {
      const bool lit = look.litShare > 0.3F || rng.Unit() < 0.5F;
      const Rgb inside = lit ? look.windowLit * 0.95F : look.windowDark * 1.1F;
      camera.Fill(canvas, {{fx, 0.25F, h.z0 + 0.6F}, {fx, 0.25F, h.z1 - 0.6F}, {fx, 2.4F, h.z1 - 0.6F}, {fx, 2.4F, h.z0 + 0.6F}},
                  tone(inside));
      // Mullions of the shop window.
      for (float mz = h.z0 + 2.2F; mz < h.z1 - 1.0F; mz += 1.8F) {
        camera.Fill(canvas, {{fx, 0.25F, mz}, {fx, 0.25F, mz + 0.12F}, {fx, 2.4F, mz + 0.12F}, {fx, 2.4F, mz}}, tone(h.wall * faceLight * 0.5F));
      }
      if (look.litShare > 0.3F || lit) {
        lights.push_back({camera.Project({fx, 1.2F, (h.z0 + h.z1) * 0.5F}), camera.Scale(h.z0) * 2.5F, look.windowLit});
      }
      // Awning: slopes out and down over the pavement, with a shaded underside band.
      const Rgb awning = tone(h.awning * look.ambient);
      camera.Fill(canvas, {{fx, 3.0F, h.z0 + 0.3F}, {fx, 3.0F, h.z1 - 0.3F}, {fx - side * 1.3F, 2.5F, h.z1 - 0.3F}, {fx - side * 1.3F, 2.5F, h.z0 + 0.3F}},
                  awning);
      camera.Fill(canvas, {{fx - side * 1.3F, 2.5F, h.z0 + 0.3F}, {fx - side * 1.3F, 2.5F, h.z1 - 0.3F}, {fx - side * 1.3F, 2.2F, h.z1 - 0.3F},
                   {fx - side * 1.3F, 2.2F, h.z0 + 0.3F}},
                  tone(h.awning * look.ambient * 0.7F));
    }
    if (h.sign && h.height > 6.5F) {
      // A vertical sign board standing out from the wall, facing the viewer.
      const float sz = h.z0 + 0.8F;
      const Rgb board = tone(h.awning * look.ambient * 1.2F + Rgb{0.1F, 0.1F, 0.1F} * look.ambient);
      camera.Fill(canvas, {{fx, 3.6F, sz}, {fx - side * 0.9F, 3.6F, sz}, {fx - side * 0.9F, 6.2F, sz}, {fx, 6.2F, sz}}, board);
      camera.Fill(canvas, {{fx - side * 0.2F, 3.9F, sz}, {fx - side * 0.7F, 3.9F, sz}, {fx - side * 0.7F, 5.9F, sz}, {fx - side * 0.2F, 5.9F, sz}},
                  tone(Lerp(board, Rgb{1, 1, 0.95F} * look.ambient, 0.6F)));
      if (look.litShare > 0.3F) {
        lights.push_back({camera.Project({fx - side * 0.45F, 4.9F, sz}), camera.Scale(sz) * 2.0F, board * 1.5F + look.windowLit * 0.3F});
      }
    }
  }
}

}  // namespace

Camera StreetCamera() { return Camera{420.0F, 320.0F, 250.0F, 1.6F, 0.0F}; }

void StreetGround(Canvas& canvas, const Camera& camera, const StreetLook& look) {
  const float h = camera.horizonY;
  // Asphalt: darker near the viewer, with a fine speckle.
  const std::vector<Vec3> road{{-kRoadHalf, 0, 0.5F}, {kRoadHalf, 0, 0.5F}, {kRoadHalf, 0, kFar * 3}, {-kRoadHalf, 0, kFar * 3}};
  canvas.ShadePolygon(camera.ProjectPolygon(road), [&](float x, float y) {
    const float depth = Clamp01((y - h) / (480.0F - h));
    const float speckle = Fbm(x / 3.0F, y / 1.5F, 2, 21U) - 0.5F;
    return look.road * (1.05F - depth * 0.25F) + Rgb{speckle, speckle, speckle} * 0.06F;
  });
  for (float side : {-1.0F, 1.0F}) {
    const float inner = side * kRoadHalf;
    const float outer = side * kFacade;
    camera.Fill(canvas, {{inner, 0.15F, 0.5F}, {outer, 0.15F, 0.5F}, {outer, 0.15F, kFar}, {inner, 0.15F, kFar}}, look.pavement);
    // Paving joints across the pavement.
    for (float z = 1.0F; z < 60.0F; z += 1.5F) {
      camera.Fill(canvas, {{inner, 0.15F, z}, {outer, 0.15F, z}, {outer, 0.15F, z + 0.06F}, {inner, 0.15F, z + 0.06F}}, look.pavement * 0.82F);
    }
    // Kerb face and a white edge line on the road.
    camera.Fill(canvas, {{inner, 0.0F, 0.5F}, {inner, 0.15F, 0.5F}, {inner, 0.15F, kFar}, {inner, 0.0F, kFar}}, look.pavement * 0.7F);
    const float line = inner - side * 0.25F;
    camera.Fill(canvas, {{line, 0, 0.5F}, {line - side * 0.12F, 0, 0.5F}, {line - side * 0.12F, 0, kFar}, {line, 0, kFar}}, look.marking, 0.8F);
  }
  for (float z = 2.0F; z < kFar; z += 6.0F) {
    camera.Fill(canvas, {{-0.07F, 0, z}, {0.07F, 0, z}, {0.07F, 0, z + 3.0F}, {-0.07F, 0, z + 3.0F}}, look.marking, 0.75F);
  }
}

std::vector<StreetLight> StreetHouses(Canvas& canvas, const Camera& camera, const StreetLook& look) {
  std::vector<StreetLight> lights;
  Side(canvas, camera, look, -1.0F, 5U, lights);
  Side(canvas, camera, look, 1.0F, 9U, lights);
  return lights;
}

std::vector<float> StreetPoleDepths() { return {118.0F, 94.0F, 72.0F, 52.0F, 34.0F, 18.0F, 6.5F}; }

}  // namespace velmora::back_gen
