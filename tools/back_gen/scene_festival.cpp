// back11: the harbour on the night of the lantern festival. Stalls line the
// quay on the left, their fronts lit; strings of paper lanterns run from their
// roofs to poles on the quay's edge; the crowd fills the quay between, dark
// figures lit from the side by the stalls. On the right lies the black sea,
// with nothing on it yet but the far shore's lights, and a flight of stone
// steps runs down the quay's face to the water, where the lanterns are
// floated from.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

constexpr float kHorizon = 232.0F;
constexpr float kStallX = -3.6F;  // the stalls' open fronts
constexpr float kEdgeX = 3.4F;    // the quay's edge; the sea beyond
constexpr Rgb kStallLight = Hex(0xffb060);
// The flight of steps down to the water, from its foot to its head.
constexpr float kStepsNear = 9.4F, kStepsFar = 13.4F;
constexpr float kStepsWidth = 1.3F;  // out from the quay's edge
constexpr float kWater = -1.1F;      // the water's level below the quay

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

void SkyAndSea(Canvas& canvas, const Camera& camera) {
  canvas.VerticalGradient(0, kHorizon,
                          {{0.0F, Hex(0x050818)}, {0.6F, Hex(0x14183a)}, {0.9F, Hex(0x3a2a4e)}, {1.0F, Hex(0x5a3a52)}});
  Stars(canvas, 160, 150.0F, 0.5F, 17U);
  // The far shore across the bay, and the lights of its houses.
  canvas.Shade([](float x, float y, Rgb p) {
    const float ridge = kHorizon - 8.0F - 22.0F * Fbm(x / 160.0F, 3.5F, 4, 73U);
    return y > ridge && y < kHorizon + 1.0F ? Hex(0x0e1020) : p;
  });
  Rng shore(8U);
  for (int i = 0; i < 70; ++i) {
    const float x = shore.Uniform(200.0F, 640.0F);
    canvas.FillCircle(x, kHorizon - shore.Uniform(1.0F, 9.0F), 0.9F, Hex(0xffd08a), shore.Uniform(0.4F, 1.0F),
                      Blend::Add);
  }
  // The sea: black, the shore's lights drawn out into short streaks on it.
  canvas.FillRect(0, kHorizon, 640, 480, Hex(0x070a18));
  Rng streaks(9U);
  for (int i = 0; i < 50; ++i) {
    const float x = streaks.Uniform(380.0F, 640.0F);
    const float y = kHorizon + streaks.Uniform(1.0F, 30.0F);
    canvas.Line({x - 3.0F, y}, {x + 3.0F, y}, 0.8F, Hex(0xffc880), streaks.Uniform(0.1F, 0.35F), Blend::Add);
  }
  // The lighthouse on the breakwater across the harbour mouth.
  const Vec2 foot = camera.Project({24.0F, 0, 90.0F});
  canvas.FillPolygon({{foot.x - 4, foot.y}, {foot.x + 4, foot.y}, {foot.x + 3, foot.y - 34}, {foot.x - 3, foot.y - 34}},
                     Hex(0x1c1e2c));
  canvas.Glow(foot.x, foot.y - 37.0F, 22.0F, Hex(0xfff0c0), 0.7F);
}

void Quay(Canvas& canvas, const Camera& camera) {
  const std::vector<Vec3> ground{{-20.0F, 0, 0.5F}, {kEdgeX, 0, 0.5F}, {kEdgeX, 0, 120.0F}, {-20.0F, 0, 120.0F}};
  canvas.ShadePolygon(camera.ProjectPolygon(ground), [&](float x, float y) {
    const float z = camera.focal * camera.height / std::max(y - kHorizon, 0.3F);
    const float wx = (x - camera.centreX) * z / camera.focal;
    // Warm light from the stalls falls off across the quay.
    const float lit = std::exp(-(wx - kStallX) / 2.5F) * SmoothStep(120.0F, 8.0F, z);
    const float n = Fbm(wx / 0.6F, z / 0.6F, 2, 41U);
    return Lerp(Hex(0x1a1418), Hex(0x6a4030), Clamp01(lit)) * (0.85F + 0.3F * n);
  });
  camera.Fill(
      canvas,
      {{kEdgeX - 0.3F, 0.02F, 0.5F}, {kEdgeX, 0.02F, 0.5F}, {kEdgeX, 0.02F, 120.0F}, {kEdgeX - 0.3F, 0.02F, 120.0F}},
      Hex(0x3a3036));
}

// Stone steps down the outside of the quay's face, from the quay at the far
// end to the water at the near end, so that their risers face the viewer.
// Drawn before the quay, whose paving hides what lies below its edge.
void WaterSteps(Canvas& canvas, const Camera& camera) {
  constexpr int kSteps = 7;
  constexpr float kTread = (kStepsFar - kStepsNear) / kSteps;
  const float x0 = kEdgeX + 0.02F, x1 = kEdgeX + kStepsWidth;
  for (int i = kSteps - 1; i >= 0; --i) {
    const float z = kStepsNear + kTread * static_cast<float>(i);
    const float top = kWater + (-kWater) * static_cast<float>(i + 1) / kSteps;
    // The stalls' light reaches the upper steps more than the lower ones.
    const float lit = 0.55F + 0.45F * static_cast<float>(i) / kSteps;
    DrawBox(canvas, camera, {x0, kWater - 0.5F, z}, {x1, top, z + kTread},
            {Hex(0x7e665a) * lit, Hex(0x44383c) * lit, Hex(0x2a2430) * lit});
    // A worn, paler edge along each tread's nose.
    const Vec2 a = camera.Project({x0, top, z});
    const Vec2 b = camera.Project({x1, top, z});
    canvas.Line(a, b, 1.0F, Hex(0x8a7064) * lit, 0.8F);
  }
  // The sea laps at the lowest step: a ripple of light along the waterline.
  const Vec2 a = camera.Project({x0, kWater, kStepsNear});
  const Vec2 b = camera.Project({x1 + 0.4F, kWater, kStepsNear});
  canvas.Line({a.x, a.y + 1.0F}, {b.x, b.y + 1.0F}, 1.2F, Hex(0xffc880), 0.35F, Blend::Add);
}

// One stall, its open front towards the quay: a lit counter under a striped
// awning, its goods glowing inside.
void Stall(Canvas& canvas, const Camera& camera, float z0, float z1, Rgb awning, std::uint32_t seed) {
  const float x = kStallX;
  camera.Fill(canvas, {{x - 2.0F, 0, z0}, {x, 0, z0}, {x, 2.4F, z0}, {x - 2.0F, 2.4F, z0}}, Hex(0x241a1a));
  camera.Fill(canvas, {{x, 0, z0}, {x, 0, z1}, {x, 2.4F, z1}, {x, 2.4F, z0}}, Hex(0x3a2418));
  // The lit inside and the counter.
  camera.Fill(canvas, {{x, 0.95F, z0 + 0.1F}, {x, 0.95F, z1 - 0.1F}, {x, 2.0F, z1 - 0.1F}, {x, 2.0F, z0 + 0.1F}},
              Hex(0xffd088));
  Rng goods(seed);
  for (int i = 0; i < 5; ++i) {
    const float z = z0 + 0.3F + (z1 - z0 - 0.6F) * static_cast<float>(i) / 4.0F;
    const Vec2 p = camera.Project({x, 1.05F + goods.Uniform(0.0F, 0.4F), z});
    const float s = camera.Scale(z) * 0.12F;
    canvas.FillCircle(p.x, p.y, s, i % 2 == 0 ? Hex(0xe0402a) : Hex(0x3aa0d0));
  }
  camera.Fill(canvas, {{x, 0, z0}, {x, 0, z1}, {x + 0.2F, 0.95F, z1}, {x + 0.2F, 0.95F, z0}}, Hex(0x5a3a24));
  camera.Fill(canvas, {{x + 0.2F, 0.9F, z0}, {x + 0.2F, 0.9F, z1}, {x + 0.2F, 1.0F, z1}, {x + 0.2F, 1.0F, z0}},
              Hex(0xc08050));
  // The awning, in stripes.
  const int stripes = 6;
  for (int i = 0; i < stripes; ++i) {
    const float a = z0 + (z1 - z0) * static_cast<float>(i) / stripes;
    const float b = z0 + (z1 - z0) * static_cast<float>(i + 1) / stripes;
    camera.Fill(canvas, {{x - 0.2F, 2.6F, a}, {x - 0.2F, 2.6F, b}, {x + 0.7F, 2.1F, b}, {x + 0.7F, 2.1F, a}},
                i % 2 == 0 ? awning : Hex(0xf0e8e0));
  }
  const Vec2 glow = camera.Project({x + 0.5F, 1.4F, (z0 + z1) * 0.5F});
  canvas.Glow(glow.x, glow.y, camera.Scale(z0) * 2.2F, kStallLight, 0.35F);
}

// A person seen from behind or aside: a dark shape with a rim of stall light
// on the side towards the stalls.
void Person(Canvas& canvas, const Camera& camera, Vec3 feet, float height, float width, float lit, Rng& rng) {
  const float s = camera.Scale(feet.z);
  const Vec2 f = camera.Project(feet);
  const float h = height * s;
  const float w = width * s;
  const std::array tones{Hex(0x120e18), Hex(0x1c1420), Hex(0x18182a), Hex(0x2a1a20)};
  const Rgb dark = tones[static_cast<std::size_t>(rng.Below(static_cast<int>(tones.size())))];
  const Rgb warm = kStallLight * (0.4F * lit);
  const float shoulder = f.y - h * 0.8F;
  const float headR = h * 0.068F;
  const float step = rng.Uniform(-0.06F, 0.06F) * w;
  // Shoulders, arms hanging to the hands, hips, and the legs apart in a step;
  // the side towards the stalls in their light.
  const std::vector<Vec2> body{{f.x - w * 0.5F, shoulder + h * 0.03F},  {f.x - w * 0.18F, shoulder - h * 0.02F},
                               {f.x + w * 0.18F, shoulder - h * 0.02F}, {f.x + w * 0.5F, shoulder + h * 0.03F},
                               {f.x + w * 0.5F, f.y - h * 0.6F},        {f.x + w * 0.44F, f.y - h * 0.44F},
                               {f.x + w * 0.3F, f.y - h * 0.44F},       {f.x + w * 0.3F, f.y - h * 0.52F},
                               {f.x - w * 0.3F, f.y - h * 0.52F},       {f.x - w * 0.3F, f.y - h * 0.44F},
                               {f.x - w * 0.44F, f.y - h * 0.44F},      {f.x - w * 0.5F, f.y - h * 0.6F}};
  const auto shade = [&](float x, float) { return dark + warm * SmoothStep(0.1F * w, -0.5F * w, x - f.x); };
  canvas.ShadePolygon(body, shade);
  for (int side : {-1, 1}) {
    const float foot = f.x + static_cast<float>(side) * (w * 0.16F + step);
    const std::vector<Vec2> leg{{f.x + static_cast<float>(side) * w * 0.3F, f.y - h * 0.53F},
                                {f.x + static_cast<float>(side) * w * 0.02F, f.y - h * 0.53F},
                                {foot - w * 0.08F, f.y},
                                {foot + w * 0.08F, f.y}};
    canvas.ShadePolygon(leg, shade);
  }
  canvas.FillRect(f.x - headR * 0.6F, shoulder - headR * 0.9F, f.x + headR * 0.6F, shoulder + 1.0F, dark);
  const Vec2 head{f.x + rng.Uniform(-0.08F, 0.08F) * w, shoulder - headR * 1.4F};
  canvas.FillEllipse(head.x, head.y, headR * 0.92F, headR * 1.05F, dark);
  // The rim light down the left side of the head and shoulders.
  const Rgb rim = kStallLight * (0.7F * lit);
  canvas.FillEllipse(head.x - headR * 0.55F, head.y, headR * 0.35F, headR * 0.8F, rim, 0.8F, Blend::Add);
  canvas.Line({f.x - w * 0.2F, shoulder}, {f.x - w * 0.48F, shoulder + h * 0.04F}, std::max(w * 0.05F, 0.8F), rim, 0.7F,
              Blend::Add);
}

void Crowd(Canvas& canvas, const Camera& camera) {
  Rng rng(52U);
  struct Placed {
    Vec3 feet;
    float height;
    float width;
  };
  std::vector<Placed> people;
  for (int i = 0; i < 260; ++i) {
    // More people further off, where the quay narrows to a band.
    const float z = 3.4F + 50.0F * std::pow(rng.Unit(), 1.15F);
    const float x = rng.Uniform(kStallX + 0.5F, kEdgeX - 0.4F);
    // Now and then a child among the grown-ups.
    const float grown = rng.Unit() < 0.12F ? 0.7F : 1.0F;
    people.push_back({{x, 0, z}, rng.Uniform(1.5F, 1.8F) * grown, rng.Uniform(0.42F, 0.52F) * grown});
  }
  // The crowd leaves the way to the steps clear: nobody stands where they
  // would hide them.
  const Vec2 stepsTop = camera.Project({kEdgeX, 0, kStepsFar});
  const Vec2 stepsFoot = camera.Project({kEdgeX + kStepsWidth, kWater, kStepsNear});
  std::erase_if(people, [&](const Placed& p) {
    const Vec2 f = camera.Project(p.feet);
    const float s = camera.Scale(p.feet.z);
    const float half = p.width * s * 0.5F;
    return p.feet.z < kStepsFar + 1.0F && f.x + half > stepsTop.x - 4.0F && f.x - half < stepsFoot.x &&
           f.y > stepsTop.y && f.y - p.height * s < stepsFoot.y;
  });
  std::sort(people.begin(), people.end(), [](const Placed& a, const Placed& b) { return a.feet.z > b.feet.z; });
  for (const Placed& p : people) {
    const float lit = std::exp(-(p.feet.x - kStallX) / 3.0F);
    Person(canvas, camera, p.feet, p.height, p.width, lit, rng);
  }
}

}  // namespace

void PaintFestivalNight(Canvas& canvas) {
  const Camera camera{380.0F, 330.0F, kHorizon, 1.7F, 0.0F};
  SkyAndSea(canvas, camera);
  WaterSteps(canvas, camera);
  Quay(canvas, camera);
  const std::array awnings{Hex(0xc8202a), Hex(0x2a5ab0), Hex(0xc8202a), Hex(0x2a8a5a)};
  for (int i = 9; i >= 0; --i) {
    const float z0 = 3.0F + static_cast<float>(i) * 3.2F;
    Stall(canvas, camera, z0, z0 + 3.0F, awnings[static_cast<std::size_t>(i) % awnings.size()],
          static_cast<std::uint32_t>(60 + i));
  }
  // Strings of lanterns from the stalls' roofs to poles on the quay's edge.
  const std::array colours{Hex(0xff5a3a), Hex(0xff8a30), Hex(0xffc040)};
  std::size_t colour = 0;
  for (int i = 7; i >= 0; --i) {
    const float z = 4.0F + static_cast<float>(i) * 5.0F;
    const Vec2 from = camera.Project({kStallX, 2.7F, z});
    const Vec2 to = camera.Project({kEdgeX, 3.2F, z + 2.0F});
    const Vec2 foot = camera.Project({kEdgeX, 0, z + 2.0F});
    canvas.Line(foot, to, std::max(camera.Scale(z) * 0.08F, 1.0F), Hex(0x120c10));
    const float sag = camera.Scale(z) * 0.5F;
    const std::vector<Vec2> wire = Catenary(from, to, sag, 24);
    canvas.Polyline(wire, 1.0F, Hex(0x2a1a18));
    const float size = camera.Scale(z) * 0.13F;
    for (std::size_t k = 4; k < wire.size() - 2; k += 4) {
      Lantern(canvas, {wire[k].x, wire[k].y + size * 1.6F}, size, colours[colour++ % colours.size()]);
    }
  }
  Crowd(canvas, camera);
  canvas.Vignette(0.35F, 0.65F);
  canvas.Grain(0.015F, 15U);
}

}  // namespace velmora::back_gen
