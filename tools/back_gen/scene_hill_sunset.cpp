// back04: the hill above the town at sunset. From the crest the town spreads
// down to the shore, the river winds through it to the sea, and the harbour's
// breakwater and lighthouse reach out into the sun's path; the lone tree of
// the childhood promise stands dark on the left.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {

namespace {

constexpr float kShoreY = 220.0F;

// Where the river runs at row y, and how wide: it comes from under the hill
// on the right and meets the sea below the sun.
float RiverX(float y) { return 500.0F + 50.0F * std::sin((y - kShoreY) / 38.0F) + (y - kShoreY) * 0.5F; }
float RiverHalf(float y) { return 5.0F + (y - kShoreY) * 0.16F; }

// The harbour on the shore left of the river mouth: a quay, a curved
// breakwater out into the sea with its lighthouse, boats at their moorings.
void Harbour(Canvas& canvas) {
  const Rgb stone = Hex(0x4a2a4a);
  canvas.FillPolygon(
      {{260.0F, kShoreY - 2.0F}, {510.0F, kShoreY - 2.0F}, {510.0F, kShoreY + 4.0F}, {260.0F, kShoreY + 4.0F}}, stone);
  std::vector<Vec2> wall;
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0F;
    wall.push_back({280.0F + 130.0F * t, kShoreY - 2.0F - 14.0F * std::sin(t * 1.9F)});
  }
  canvas.Polyline(wall, 4.0F, stone);
  canvas.Polyline(wall, 1.0F, Hex(0xffb080), 0.5F);
  const Vec2 end = wall.back();
  canvas.FillRect(end.x - 2.5F, end.y - 16.0F, end.x + 2.5F, end.y, Hex(0xe8d8d0));
  canvas.FillRect(end.x - 2.5F, end.y - 10.0F, end.x + 2.5F, end.y - 6.0F, Hex(0xc04048));
  canvas.FillRect(end.x - 3.5F, end.y - 19.0F, end.x + 3.5F, end.y - 16.0F, Hex(0x3a2040));
  canvas.Glow(end.x, end.y - 17.5F, 14.0F, Hex(0xffe0a0), 0.6F);
  // Piers and boats inside the breakwater, masts against the sea.
  for (float x : {310.0F, 354.0F, 398.0F}) {
    canvas.FillRect(x, kShoreY - 9.0F, x + 3.0F, kShoreY, stone);
  }
  Rng boats(33U);
  for (int i = 0; i < 6; ++i) {
    const float x = boats.Uniform(295.0F, 440.0F);
    const float y = kShoreY - boats.Uniform(3.0F, 9.0F);
    const float w = boats.Uniform(9.0F, 15.0F);
    canvas.FillPolygon(
        {{x - w * 0.5F, y - 2.0F}, {x + w * 0.5F, y - 2.0F}, {x + w * 0.35F, y + 1.5F}, {x - w * 0.35F, y + 1.5F}},
        Hex(0x2e1a36));
    canvas.Line({x, y - 2.0F}, {x, y - 2.0F - boats.Uniform(7.0F, 14.0F)}, 0.8F, Hex(0x2e1a36));
  }
  // The harbour's warehouses and a crane along the quay.
  for (float x : {440.0F, 466.0F}) {
    canvas.FillPolygon({{x, kShoreY},
                        {x, kShoreY - 10.0F},
                        {x + 11.0F, kShoreY - 15.0F},
                        {x + 22.0F, kShoreY - 10.0F},
                        {x + 22.0F, kShoreY}},
                       Hex(0x5a3055));
  }
  canvas.Line({260.0F, kShoreY}, {260.0F, kShoreY - 26.0F}, 2.0F, Hex(0x3a2040));
  canvas.Line({260.0F, kShoreY - 26.0F}, {288.0F, kShoreY - 20.0F}, 1.6F, Hex(0x3a2040));
}

// The town from above: rows of roofs from the shore up to the foot of the
// hill, nearer rows bigger and darker, some windows lit, with the river and
// its bridge running through them.
void Town(Canvas& canvas, float sunX) {
  canvas.FillRect(0, kShoreY, 640, 480, Hex(0x4a2848));
  // The river, carrying the sunset's colours.
  canvas.Shade([&](float x, float y, Rgb p) {
    if (y < kShoreY - 1.0F) {
      return p;
    }
    const float d = std::abs(x - RiverX(y)) - RiverHalf(y);
    if (d > 1.0F) {
      return p;
    }
    const float glint = SmoothStep(0.6F, 0.85F, ValueNoise(x / 6.0F, y / 1.5F, 23U));
    const Rgb water = Lerp(Hex(0xf0a070), Hex(0x9a4a6a), Clamp01((y - kShoreY) / 200.0F)) +
                      Hex(0xffd090) * (glint * 0.4F * std::exp(-std::abs(x - sunX) / 200.0F));
    return Lerp(p, water, Clamp01(1.0F - d));
  });
  Harbour(canvas);
  Rng town(21U);
  for (float base = kShoreY + 4.0F; base < 440.0F; base += 7.0F + (base - kShoreY) * 0.09F) {
    const float k = 0.35F + (base - kShoreY) / 110.0F;
    const float haze = Clamp01((base - kShoreY) / 170.0F);
    const Rgb roof = Lerp(Hex(0x8a4a6a), Hex(0x2a1430), haze);
    const Rgb wall = Lerp(Hex(0xa85a6a), Hex(0x3a1e3a), haze);
    float x = -10.0F + town.Uniform(0.0F, 12.0F) * k;
    while (x < 650.0F) {
      const float w = town.Uniform(12.0F, 24.0F) * k;
      const float h = town.Uniform(5.0F, 9.0F) * k;
      const float river = RiverX(base);
      const float half = RiverHalf(base) + 2.0F;
      if (x + w > river - half && x < river + half) {
        x = river + half + 1.0F;
        continue;
      }
      if (town.Unit() < 0.1F) {
        // Garden trees between the houses.
        canvas.FillEllipse(x + w * 0.5F, base - h * 0.6F, w * 0.55F, h * 0.9F,
                           Lerp(Hex(0x5a3050), Hex(0x1e1028), haze));
        x += w;
        continue;
      }
      const float top = base - h - town.Uniform(0.0F, 2.5F) * k;
      canvas.FillRect(x, top, x + w, base + 2.0F, wall);
      // A gabled roof, its sunward slope lit.
      canvas.FillPolygon({{x - 1.0F, top}, {x + w * 0.5F, top - h * 0.7F}, {x + w + 1.0F, top}}, roof);
      canvas.FillPolygon({{x + w * 0.5F, top - h * 0.7F}, {x + w + 1.0F, top}, {x + w * 0.5F, top}}, Hex(0xff9a60),
                         0.25F * (1.0F - haze * 0.6F));
      if (town.Unit() < 0.3F) {
        const float wx = x + town.Uniform(0.2F, 0.7F) * w;
        const float wy = top + h * 0.35F;
        const float size = 1.2F + k * 0.9F;
        canvas.FillRect(wx, wy, wx + size, wy + size, Hex(0xffc46a), 0.85F);
        canvas.Glow(wx + size * 0.5F, wy + size * 0.5F, 5.0F + 3.0F * k, Hex(0xffa040), 0.25F);
      }
      x += w + town.Uniform(1.0F, 4.0F) * k;
    }
  }
  // The bridge across the river, halfway up the town.
  const float by = kShoreY + 58.0F;
  const float bx = RiverX(by);
  const float bw = RiverHalf(by) + 6.0F;
  canvas.FillRect(bx - bw, by - 2.0F, bx + bw, by + 1.5F, Hex(0x3a1e3a));
  canvas.FillRect(bx - bw, by - 3.0F, bx + bw, by - 2.0F, Hex(0xe89a70), 0.6F);
}

}  // namespace

void PaintHillSunset(Canvas& canvas) {
  constexpr float kSeaY = 170.0F;
  const Vec2 sun{478.0F, kSeaY - 12.0F};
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
    const float band = SmoothStep(30.0F, 80.0F, y) * SmoothStep(kSeaY - 8.0F, 130.0F, y);
    const float c = SmoothStep(0.52F, 0.7F, streak) * band;
    const float nearSun = std::exp(-std::abs(x - sun.x) / 260.0F);
    const Rgb lit = Lerp(Hex(0x8a3f6a), Hex(0xffb070), nearSun * SmoothStep(40.0F, 170.0F, y));
    return Lerp(p, lit, c * 0.85F);
  });
  canvas.FillCircle(sun.x, sun.y, 30.0F, Hex(0xfff0c0));
  canvas.Glow(sun.x, sun.y, 90.0F, Hex(0xffd080), 0.6F);

  // Sea, darkening towards the viewer, with the sun's path glittering on it.
  canvas.Shade([&](float x, float y, Rgb p) {
    if (y < kSeaY) {
      return p;
    }
    const float t = (y - kSeaY) / 110.0F;
    Rgb sea = Lerp(Hex(0xb0566e), Hex(0x3a2450), Clamp01(t));
    const float width = 30.0F + (y - kSeaY) * 1.6F;
    const float path = std::exp(-std::pow((x - sun.x) / width, 2.0F));
    const float glint = SmoothStep(0.55F, 0.8F, ValueNoise(x / 9.0F, y / 1.3F, 15U));
    sea = sea + Hex(0xffc070) * (path * (0.25F + glint * 0.9F));
    return sea;
  });
  canvas.FillRect(0, kSeaY - 0.5F, 640, kSeaY + 0.8F, Hex(0xffd9a0), 0.5F);

  Town(canvas, sun.x);

  // The hill in the foreground, with grass catching the last light on its crest.
  canvas.Shade([&](float px, float py, Rgb p) {
    const float crest = HillCrest(px) + 30.0F;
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
  TreeSilhouette(canvas, 96.0F, HillCrest(96.0F) + 30.0F, 250.0F, Hex(0x1a0f20), 8U);
  canvas.Vignette(0.3F, 0.7F);
  canvas.Grain(0.015F, 6U);
}

}  // namespace velmora::back_gen
