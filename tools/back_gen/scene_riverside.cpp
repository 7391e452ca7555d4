// back03: the riverside path in the late afternoon. The river runs away on the
// left towards an arched bridge; the path follows the grassy embankment, and
// along both its edges the festival's paper lanterns stand in rows on low
// trestles, unlit, waiting for tomorrow night.
#include <array>
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

constexpr float kWater = -2.6F;
constexpr float kFarBank = -34.0F;
constexpr float kNearBank = -3.0F;
constexpr float kBridgeZ = 55.0F;

// Everything that shows in the water: far bank, trees and bridge. mirror flips
// heights about the water surface, for the reflection.
void FarWorld(Canvas& canvas, const Camera& camera, bool mirror) {
  auto at = [&](float x, float y, float z) { return camera.Project({x, mirror ? 2.0F * kWater - y : y, z}); };
  // Far bank with a row of trees and a few roofs behind them.
  Rng rng(44U);
  for (float z = 260.0F; z > 14.0F; z *= 0.93F) {
    const Vec2 p = at(kFarBank - rng.Uniform(0.0F, 6.0F), 3.5F, z);
    const float s = camera.Scale(z);
    const float fog = SmoothStep(30.0F, 260.0F, z);
    const Rgb dark = Lerp(Hex(0x2f5a34), Hex(0x8fa9a8), fog * 0.8F);
    const Rgb light = Lerp(Hex(0x8dbb5a), Hex(0xb4c8b8), fog * 0.8F);
    Foliage(canvas, p.x, p.y, 2.6F * s, 2.8F * s * (mirror ? 0.9F : 1.0F), dark, light, 6,
            static_cast<std::uint32_t>(z));
  }
  const std::vector<Vec3> bank{{kFarBank - 40.0F, kWater, 12.0F},
                               {kFarBank, kWater, 12.0F},
                               {kFarBank, 1.0F, 300.0F},
                               {kFarBank - 40.0F, 1.0F, 300.0F}};
  std::vector<Vec3> flipped = bank;
  if (mirror) {
    for (Vec3& v : flipped) {
      v.y = 2.0F * kWater - v.y;
    }
  }
  canvas.FillPolygon(camera.ProjectPolygon(flipped), Hex(0x6f8a4e));
  // The bridge: a deck on three arches, seen from the side at a distance.
  const float deckLo = 2.0F;
  const float deckHi = 3.0F;
  const Rgb stone = Hex(0xb9ae9c);
  auto quad = [&](float x0, float y0, float x1, float y1, Rgb c) {
    const Vec2 a = at(x0, y0, kBridgeZ);
    const Vec2 b = at(x1, y1, kBridgeZ);
    canvas.FillRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), c);
  };
  quad(kFarBank - 8.0F, deckLo, 12.0F, deckHi, stone);
  quad(kFarBank - 8.0F, deckHi, 12.0F, deckHi + 0.15F, Hex(0xded6c6));
  for (float px = kFarBank; px <= 1.0F; px += 1.4F) {
    quad(px, deckHi, px + 0.15F, deckHi + 1.0F, Hex(0x8d8372));
  }
  quad(kFarBank - 8.0F, deckHi + 0.9F, 12.0F, deckHi + 1.05F, Hex(0x8d8372));
  for (float pier : {-26.0F, -15.0F, -4.0F}) {
    quad(pier - 0.9F, kWater, pier + 0.9F, deckLo, Hex(0x9c917f));
  }
  // Spandrels: stone between the deck and each arch, leaving the opening clear.
  const std::array<std::array<float, 2>, 3> spans{{{-33.1F, -26.9F}, {-25.1F, -15.9F}, {-14.1F, -4.9F}}};
  for (const auto& span : spans) {
    std::vector<Vec2> spandrel{at(span[0], deckLo, kBridgeZ), at(span[1], deckLo, kBridgeZ)};
    for (int i = 16; i >= 0; --i) {
      const float t = static_cast<float>(i) / 16.0F;
      const float rise = std::sqrt(std::max(0.0F, 1.0F - std::pow(2.0F * t - 1.0F, 2.0F)));
      spandrel.push_back(
          at(span[0] + (span[1] - span[0]) * t, kWater + 1.0F + (deckLo - kWater - 1.4F) * rise, kBridgeZ));
    }
    canvas.FillPolygon(spandrel, Hex(0xa89d8a));
  }
}

// A row of box lanterns on a low trestle along the path, far first.
void LanternRow(Canvas& canvas, const Camera& camera, float x0, float x1, float zNear, float zFar, std::uint32_t seed) {
  constexpr float kBench = 0.42F;
  constexpr float kSide = 0.3F;
  constexpr float kStep = 0.42F;
  constexpr std::array kPapers{Hex(0xfaf4e6), Hex(0xfaf4e6), Hex(0xf6dcd8), Hex(0xfaf0c8), Hex(0xfaf4e6)};
  const Rgb sun = Hex(0xfff0d8);
  Rng rng(seed);
  std::vector<float> depths;
  for (float z = zNear; z < zFar; z += kStep) {
    depths.push_back(z);
  }
  const float cx = (x0 + x1) * 0.5F;
  for (auto it = depths.rbegin(); it != depths.rend(); ++it) {
    const float z = *it;
    const float fog = SmoothStep(15.0F, 90.0F, z) * 0.6F;
    auto tone = [&](Rgb c) { return Lerp(c, Hex(0xd8d0c0), fog); };
    // The trestle plank under this stretch of the row, and its legs now and then.
    DrawBox(canvas, camera, {x0, kBench - 0.05F, z - kStep * 0.5F}, {x1, kBench, z + kStep * 0.5F},
            {tone(Hex(0xa8845a)), tone(Hex(0x7a5a3c)), tone(Hex(0x8a6a48))});
    if (static_cast<int>(z / kStep) % 5 == 0) {
      for (float lx : {x0 + 0.05F, x1 - 0.05F}) {
        camera.Fill(
            canvas,
            {{lx - 0.03F, 0, z}, {lx + 0.03F, 0, z}, {lx + 0.03F, kBench - 0.05F, z}, {lx - 0.03F, kBench - 0.05F, z}},
            tone(Hex(0x5a4430)));
      }
    }
    const Rgb paper = kPapers[static_cast<std::size_t>(rng.Below(static_cast<int>(kPapers.size())))] * sun;
    const float jitter = rng.Uniform(-0.03F, 0.03F);
    const Vec3 lo{cx - kSide * 0.5F + jitter, kBench, z - kSide * 0.5F};
    const Vec3 hi{cx + kSide * 0.5F + jitter, kBench + kSide * 1.1F, z + kSide * 0.5F};
    // A wooden base, the paper box on it, open at the top: inside, the paper
    // walls in their own shade around the dark board the candle will stand on.
    constexpr float kBase = 0.06F;
    DrawBox(canvas, camera, lo, {hi.x, kBench + kBase, hi.z},
            {tone(Hex(0x6a4a30)), tone(Hex(0x5a3e28)), tone(Hex(0x4a3222))});
    DrawBox(canvas, camera, {lo.x, kBench + kBase, lo.z}, hi,
            {tone(paper * 0.7F), tone(paper * 0.98F), tone(paper * 0.84F)});
    const float inset = kSide * 0.12F;
    camera.Fill(canvas,
                {{lo.x + inset, hi.y, lo.z + inset},
                 {hi.x - inset, hi.y, lo.z + inset},
                 {hi.x - inset, hi.y, hi.z - inset},
                 {lo.x + inset, hi.y, hi.z - inset}},
                tone(Hex(0x4a3828)), 0.85F);
    // The thin wooden frame on every edge we see.
    const float w = std::max(0.012F * camera.Scale(z), 0.5F);
    const Rgb frame = tone(Hex(0x3a2a1e));
    const float sideX = camera.x < lo.x ? lo.x : hi.x;
    const float farX = camera.x < lo.x ? hi.x : lo.x;
    const float yb = kBench + kBase;
    const auto edge = [&](Vec3 p, Vec3 q) { canvas.Line(camera.Project(p), camera.Project(q), w, frame, 0.9F); };
    edge({farX, yb, lo.z}, {farX, hi.y, lo.z});
    edge({sideX, yb, lo.z}, {sideX, hi.y, lo.z});
    edge({sideX, yb, hi.z}, {sideX, hi.y, hi.z});
    edge({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z});
    edge({sideX, hi.y, lo.z}, {sideX, hi.y, hi.z});
  }
}

}  // namespace

void PaintRiverside(Canvas& canvas) {
  const Camera camera{380.0F, 360.0F, 228.0F, 1.7F, 1.0F};
  canvas.VerticalGradient(0, camera.horizonY + 4.0F,
                          {{0.0F, Hex(0x5282c0)}, {0.6F, Hex(0xa8c4dc)}, {0.9F, Hex(0xf0d8b4)}, {1.0F, Hex(0xf8d8a8)}});
  Clouds(canvas, 0.0F, 190.0F, {Hex(0xfff0dc), Hex(0xb8a8b4), 0.5F, 200.0F, 50.0F, 0.95F}, 52U);
  // Distant hills, blue with haze.
  canvas.Shade([&](float x, float y, Rgb p) {
    const float ridge = camera.horizonY - 12.0F - 30.0F * Fbm(x / 180.0F, 1.5F, 4, 71U) + x * 0.03F;
    return y > ridge ? Lerp(p, Hex(0x7f9bb0), 0.75F) : p;
  });
  Canvas mirrorView(kWidth, kHeight);
  mirrorView.Shade([&](float x, float y, Rgb) {
    return canvas.Sample(static_cast<int>(x), static_cast<int>(2.0F * camera.horizonY - y));
  });
  FarWorld(mirrorView, camera, true);

  // The river: the mirrored world broken by ripples, darker and bluer near us.
  const std::vector<Vec3> water{{kFarBank - 60.0F, kWater, 2.0F},
                                {kNearBank, kWater, 2.0F},
                                {kNearBank, kWater, 2000.0F},
                                {kFarBank - 60.0F, kWater, 2000.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(water), [&](float x, float y) {
    const float depth = Clamp01((y - camera.horizonY) / 200.0F);
    const float ripple = (ValueNoise(x / 40.0F, y / (1.0F + depth * 6.0F), 81U) - 0.5F) * (3.0F + depth * 14.0F);
    const Rgb mirrored = mirrorView.Sample(static_cast<int>(x + ripple), static_cast<int>(y));
    const float sparkle =
        SmoothStep(0.72F, 0.9F, ValueNoise(x / 14.0F, y / (0.8F + depth * 3.0F), 82U)) * (1.0F - depth);
    return Lerp(mirrored * 0.92F, Hex(0x2f5670), 0.25F + depth * 0.45F) + Hex(0xfff4dc) * (sparkle * 0.35F);
  });

  FarWorld(canvas, camera, false);

  // Embankment: a grassy slope from the water up to the path.
  const std::vector<Vec3> slope{
      {kNearBank, kWater, 0.5F}, {0.0F, 0.0F, 0.5F}, {0.0F, 0.0F, 400.0F}, {kNearBank, kWater, 400.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(slope), [&](float x, float y) {
    const float n = Fbm(x / 6.0F, y / 3.0F, 3, 83U);
    return Lerp(Hex(0x4d7a34), Hex(0x7fae4a), n) * (0.8F + 0.3F * Clamp01((y - 228.0F) / 200.0F));
  });
  camera.Fill(canvas,
              {{kNearBank, kWater, 0.5F},
               {kNearBank + 0.4F, kWater + 0.4F, 0.5F},
               {kNearBank + 0.4F, kWater + 0.4F, 400.0F},
               {kNearBank, kWater, 400.0F}},
              Hex(0x8c8a80));
  // The path, packed earth, with grass beyond it on the right.
  const std::vector<Vec3> path{{0.0F, 0.0F, 0.5F}, {2.6F, 0.0F, 0.5F}, {2.6F, 0.0F, 400.0F}, {0.0F, 0.0F, 400.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(path), [&](float x, float y) {
    const float n = Fbm(x / 5.0F, y / 2.0F, 3, 84U);
    return Lerp(Hex(0xc9b28a), Hex(0xa58a66), n) * (0.95F + 0.1F * Clamp01((y - 228.0F) / 200.0F));
  });
  const std::vector<Vec3> verge{{2.6F, 0.0F, 0.5F}, {40.0F, 0.0F, 0.5F}, {40.0F, 0.0F, 400.0F}, {2.6F, 0.0F, 400.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(verge), [&](float x, float y) {
    const float n = Fbm(x / 7.0F, y / 4.0F, 3, 85U);
    const float blades = ValueNoise(x / 1.5F, y / 9.0F, 86U);
    const float near = Clamp01((y - 228.0F) / 250.0F);
    return Lerp(Hex(0x9fb890), Lerp(Hex(0x4f8032), Hex(0x8dbb52), n) * (0.85F + 0.3F * blades * near),
                0.4F + 0.6F * SmoothStep(0.0F, 0.15F, near));
  });
  // A row of trees along the far side of the path, their shadows on it.
  for (float z = 140.0F; z > 9.0F; z *= 0.7F) {
    const float s = camera.Scale(z);
    const Vec2 foot = camera.Project({7.5F, 0.0F, z});
    const Vec2 crown = camera.Project({7.5F, 5.5F, z});
    canvas.FillEllipse(foot.x - 1.8F * s, foot.y, 2.6F * s, 0.5F * s, Hex(0x2d4a22), 0.35F);
    canvas.Line(foot, crown, 0.35F * s, Hex(0x5a4632));
    Foliage(canvas, crown.x, crown.y, 2.8F * s, 2.3F * s, Hex(0x2f5a2a), Hex(0x9cc860), 26,
            static_cast<std::uint32_t>(z * 3.0F));
  }
  // A low rail along the river side of the path.
  for (float z = 2.0F; z < 80.0F; z += 2.5F) {
    canvas.Line(camera.Project({0.15F, 0.0F, z}), camera.Project({0.15F, 0.8F, z}),
                std::max(0.1F * camera.Scale(z), 0.7F), Hex(0x6b5a48));
  }
  canvas.Line(camera.Project({0.15F, 0.8F, 2.0F}), camera.Project({0.15F, 0.8F, 80.0F}), 2.0F, Hex(0x7b6a56));
  LanternRow(canvas, camera, 2.05F, 2.5F, 2.2F, 70.0F, 57U);
  LanternRow(canvas, camera, 0.3F, 0.75F, 1.6F, 70.0F, 58U);
  // The low sun gilds everything and lengthens the shade.
  canvas.Shade([](float x, float y, Rgb p) {
    const float warmth = 0.12F + 0.1F * Clamp01(1.0F - std::abs(x - 560.0F) / 500.0F) * Clamp01(1.0F - y / 480.0F);
    return Lerp(p, p * Hex(0xffc890), warmth * 2.0F);
  });
  canvas.Vignette(0.2F, 0.75F);
  canvas.Grain(0.015F, 13U);
}

}  // namespace velmora::back_gen
