// back09: the harbour at dusk, the evening before the festival and the
// evening of it: clouds breaking over the last of the sunset, the quay's stone
// dry, festival stalls half built along it, strings of paper lanterns being
// hung between poles, most not yet lit, and nobody about.
#include <array>
#include <cmath>
#include <vector>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

constexpr float kHorizon = 206.0F;
constexpr float kEdgeX = 2.4F;  // the quay's edge; the sea lies beyond it
constexpr float kSeaLevel = -1.2F;
constexpr float kStallX = -3.2F;  // the stalls' open fronts, facing the quay
constexpr float kShedX = -9.5F;   // the warehouses behind them
constexpr float kFar = 150.0F;
constexpr Rgb kAmbient = Hex(0x8e8c9e);  // the light under the clouds
constexpr Rgb kHaze = Hex(0x5e5a6a);
constexpr Rgb kLampLight = Hex(0xffc27a);

Rgb Fog(Rgb c, float z) { return Lerp(c, kHaze, SmoothStep(10.0F, kFar, z) * 0.85F); }

// Projects the harbour's world, or its mirror image in the sea's level surface.
struct View {
  Camera camera;
  bool mirrored = false;
  float mirrorAt = 0.0F;

  Vec3 M(Vec3 p) const { return mirrored ? Vec3{p.x, 2.0F * mirrorAt - p.y, p.z} : p; }
  Vec2 P(Vec3 p) const { return camera.Project(M(p)); }
  float S(float z) const { return camera.Scale(z); }
  void Fill(Canvas& canvas, std::initializer_list<Vec3> points, Rgb colour, float alpha = 1.0F) const {
    std::vector<Vec3> world(points);
    for (Vec3& p : world) {
      p = M(p);
    }
    canvas.FillPolygon(camera.ProjectPolygon(world), colour, alpha);
  }
  void Beam(Canvas& canvas, Vec3 a, Vec3 b, float width, Rgb colour) const {
    const float z = std::min(a.z, b.z);
    canvas.Line(P(a), P(b), std::max(width * S(z), 0.7F), colour);
  }
};

// A wire between two world points, hanging by sag metres in the middle.
std::vector<Vec3> Wire(Vec3 a, Vec3 b, float sag, int segments) {
  std::vector<Vec3> points;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - 4.0F * t * (1.0F - t) * sag, a.z + (b.z - a.z) * t});
  }
  return points;
}

// Lanterns on a wire: every `step` points one hangs, up to `hung` of them (the
// rest of the string is still bare), lit ones chosen by `litEvery`.
void LanternString(Canvas& canvas, const View& v, const std::vector<Vec3>& wire, int step, int hung, int litEvery,
                   std::uint32_t seed) {
  std::vector<Vec2> screen;
  for (const Vec3& p : wire) {
    screen.push_back(v.P(p));
  }
  canvas.Polyline(screen, 1.0F, Fog(Hex(0x1c1a1e), wire.front().z), 0.9F);
  Rng rng(seed);
  int count = 0;
  for (std::size_t i = static_cast<std::size_t>(step); i + 1 < wire.size() && count < hung;
       i += static_cast<std::size_t>(step)) {
    const Vec3 hook = wire[i];
    const float s = v.S(hook.z);
    const Vec3 centre{hook.x, hook.y - 0.42F, hook.z};
    const bool lit = litEvery > 0 && count % litEvery == litEvery - 1;
    const Rgb paper = count % 2 == 0 ? Hex(0xd84a34) : Hex(0xf2e8d2);
    const float z = hook.z;
    if (v.mirrored) {
      canvas.FillEllipse(v.P(centre).x, v.P(centre).y, 0.18F * s, 0.24F * s,
                         lit ? paper : Fog(paper * kAmbient * 0.6F, z), 0.8F);
      if (lit) {
        canvas.Glow(v.P(centre).x, v.P(centre).y, 1.2F * s, paper, 0.3F);
      }
    } else {
      const Vec2 c = v.P(centre);
      canvas.Line(v.P(hook), {c.x, c.y - 0.24F * s}, std::max(0.02F * s, 0.5F), Hex(0x1c1a1e), 0.8F);
      PaperLantern(canvas, c, 0.24F * s, lit ? paper : Fog(paper, z), lit ? kAmbient : Fog(kAmbient, z),
                   lit ? 1.0F : 0.0F);
    }
    rng.Next();
    ++count;
  }
}

struct Stall {
  float z0;
  float z1;
  int kind;  // 0, 1: roofed; 2: bare frame; 3: frame with a tarp half over it
  Rgb stripe;
};

void DrawStall(Canvas& canvas, const View& v, const Stall& s) {
  const float back = kStallX - 2.1F;
  const float z = s.z0;
  const Rgb wood = Fog(Hex(0x6a4e38) * kAmbient, z);
  const Rgb woodDark = Fog(Hex(0x3e2e24) * kAmbient, z);
  const Rgb pole = Fog(Hex(0x4a3a30) * kAmbient, z);
  const bool roofed = s.kind < 2;
  if (roofed) {
    // The back cloth, seen through the open front above the counter.
    v.Fill(canvas, {{back, 0, s.z0}, {back, 0, s.z1}, {back, 2.5F, s.z1}, {back, 2.5F, s.z0}},
           Fog(s.stripe * kAmbient * 0.45F, z));
    v.Fill(canvas, {{back, 0, s.z0}, {kStallX, 0, s.z0}, {kStallX, 2.5F, s.z0}, {back, 2.5F, s.z0}},
           Fog(s.stripe * kAmbient * 0.55F, z));
    // The counter: a board front and its top edge.
    v.Fill(canvas, {{back, 0, s.z0}, {kStallX, 0, s.z0}, {kStallX, 0.95F, s.z0}, {back, 0.95F, s.z0}}, woodDark);
    v.Fill(canvas, {{kStallX, 0, s.z0}, {kStallX, 0, s.z1}, {kStallX, 0.95F, s.z1}, {kStallX, 0.95F, s.z0}}, wood);
    v.Fill(
        canvas,
        {{kStallX, 0.95F, s.z0}, {kStallX, 0.95F, s.z1}, {kStallX - 0.5F, 0.95F, s.z1}, {kStallX - 0.5F, 0.95F, s.z0}},
        Fog(Hex(0x8a6a50) * kAmbient, z));
    for (float pz = s.z0 + 0.45F; pz < s.z1 - 0.2F; pz += 0.45F) {
      v.Beam(canvas, {kStallX, 0.05F, pz}, {kStallX, 0.9F, pz}, 0.015F, woodDark);
    }
  }
  // Corner poles.
  for (float pz : {s.z0, s.z1}) {
    v.Beam(canvas, {back, 0, pz}, {back, 2.6F, pz}, 0.08F, pole);
  }
  if (roofed) {
    // Underside of the sloping roof, then the striped valance along the front.
    v.Fill(canvas,
           {{kStallX + 0.25F, 2.6F, s.z0 - 0.1F},
            {kStallX + 0.25F, 2.6F, s.z1 + 0.1F},
            {back - 0.1F, 2.95F, s.z1 + 0.1F},
            {back - 0.1F, 2.95F, s.z0 - 0.1F}},
           Fog(s.stripe * kAmbient * 0.4F, z));
    bool white = false;
    for (float pz = s.z0 - 0.1F; pz < s.z1 + 0.1F; pz += 0.38F) {
      const float pz1 = std::min(pz + 0.38F, s.z1 + 0.1F);
      const Rgb cloth = white ? Hex(0xeeeae0) : s.stripe;
      v.Fill(canvas,
             {{kStallX + 0.25F, 2.62F, pz},
              {kStallX + 0.25F, 2.62F, pz1},
              {kStallX + 0.25F, 2.2F, pz1},
              {kStallX + 0.25F, 2.2F, pz}},
             Fog(cloth * kAmbient, z));
      white = !white;
    }
    v.Fill(canvas,
           {{kStallX + 0.25F, 2.62F, s.z0 - 0.1F},
            {back - 0.1F, 2.97F, s.z0 - 0.1F},
            {back - 0.1F, 2.6F, s.z0 - 0.1F},
            {kStallX + 0.25F, 2.2F, s.z0 - 0.1F}},
           Fog(s.stripe * kAmbient * 0.8F, z));
  } else {
    // Bare frame: top rails and a brace; the tarp thrown half over it.
    v.Beam(canvas, {kStallX, 2.6F, s.z0}, {kStallX, 2.6F, s.z1}, 0.07F, pole);
    v.Beam(canvas, {kStallX, 2.6F, s.z0}, {back, 2.6F, s.z0}, 0.07F, pole);
    v.Beam(canvas, {back, 2.6F, s.z0}, {back, 2.6F, s.z1}, 0.07F, pole);
    v.Beam(canvas, {kStallX, 0.3F, s.z0}, {kStallX, 2.4F, s.z0 + 1.2F}, 0.05F, pole);
    if (s.kind == 3) {
      const float mid = (s.z0 + s.z1) * 0.5F;
      v.Fill(canvas, {{kStallX, 2.6F, mid}, {kStallX, 2.6F, s.z1}, {back, 2.6F, s.z1}, {back, 2.6F, mid}},
             Fog(Hex(0x3e5a78) * kAmbient * 0.7F, z));
      v.Fill(canvas,
             {{kStallX, 2.6F, mid},
              {kStallX, 2.6F, s.z1},
              {kStallX + 0.05F, 1.7F, s.z1 - 0.2F},
              {kStallX + 0.05F, 1.9F, mid + 0.3F}},
             Fog(Hex(0x4a6a8a) * kAmbient, z));
    }
    // Planks stacked on the ground, waiting to become a counter.
    for (int i = 0; i < 3; ++i) {
      const float y = 0.08F + static_cast<float>(i) * 0.09F;
      v.Fill(canvas,
             {{kStallX + 0.1F, y, s.z0 + 0.3F},
              {kStallX + 0.1F, y, s.z1 - 0.4F},
              {kStallX + 0.1F, y + 0.08F, s.z1 - 0.4F},
              {kStallX + 0.1F, y + 0.08F, s.z0 + 0.3F}},
             Fog(Hex(0x9a7a58) * kAmbient * (0.8F + 0.1F * static_cast<float>(i)), z));
    }
  }
  for (float pz : {s.z0, s.z1}) {
    v.Beam(canvas, {kStallX, 0, pz}, {kStallX, 2.6F, pz}, 0.08F, pole);
  }
}

void DrawShed(Canvas& canvas, const View& v, float z0, float z1, float height, Rgb wall, bool litWindow) {
  const Rgb face = Fog(wall * kAmbient, z0);
  const Rgb end = Fog(wall * kAmbient * 0.75F, z0);
  v.Fill(canvas, {{kShedX - 20.0F, 0, z0}, {kShedX, 0, z0}, {kShedX, height, z0}, {kShedX - 20.0F, height, z0}}, end);
  v.Fill(canvas, {{kShedX, 0, z0}, {kShedX, 0, z1}, {kShedX, height, z1}, {kShedX, height, z0}}, face);
  // Corrugated cladding, then a great sliding door and a small window.
  for (float pz = z0 + 0.5F; pz < z1; pz += 0.5F) {
    v.Beam(canvas, {kShedX, 0.1F, pz}, {kShedX, height - 0.1F, pz}, 0.03F, Fog(wall * kAmbient * 0.8F, pz));
  }
  const float d0 = z0 + (z1 - z0) * 0.25F;
  const float d1 = z0 + (z1 - z0) * 0.6F;
  v.Fill(canvas, {{kShedX, 0, d0}, {kShedX, 0, d1}, {kShedX, 4.0F, d1}, {kShedX, 4.0F, d0}},
         Fog(wall * kAmbient * 0.55F, z0));
  const float w0 = z0 + (z1 - z0) * 0.72F;
  v.Fill(canvas, {{kShedX, 3.0F, w0}, {kShedX, 3.0F, w0 + 1.2F}, {kShedX, 4.0F, w0 + 1.2F}, {kShedX, 4.0F, w0}},
         litWindow ? Hex(0xe8b070) : Fog(Hex(0x2a2e3a), z0));
  // Roof edge.
  v.Fill(canvas,
         {{kShedX + 0.4F, height, z0 - 0.2F},
          {kShedX + 0.4F, height, z1 + 0.2F},
          {kShedX - 3.0F, height + 1.4F, z1 + 0.2F},
          {kShedX - 3.0F, height + 1.4F, z0 - 0.2F}},
         Fog(Hex(0x3a3c48) * kAmbient, z0));
  if (litWindow && !v.mirrored) {
    const Vec2 c = v.P({kShedX, 3.5F, w0 + 0.6F});
    canvas.Glow(c.x, c.y, 1.6F * v.S(w0), kLampLight, 0.2F);
  }
}

struct LampPost {
  float z;
  bool lit;
};
constexpr std::array kLampPosts{LampPost{70.0F, true}, LampPost{40.0F, true}, LampPost{22.0F, false},
                                LampPost{9.5F, true}};
constexpr float kPostX = kEdgeX - 0.5F;
constexpr float kPostHeight = 4.6F;

// Everything standing on the quay, far first, in the given view.
void QuayThings(Canvas& canvas, const View& v) {
  const std::array<std::pair<float, float>, 5> sheds{
      {{96.0F, 130.0F}, {70.0F, 94.0F}, {46.0F, 68.0F}, {26.0F, 44.0F}, {4.0F, 24.0F}}};
  for (std::size_t i = 0; i < sheds.size(); ++i) {
    DrawShed(canvas, v, sheds[i].first, sheds[i].second, 6.0F + static_cast<float>(i % 2) * 1.5F,
             i % 2 == 0 ? Hex(0x7a8290) : Hex(0x8a7a6e), i == 1 || i == 3);
  }
  const std::array<Rgb, 3> stripes{Hex(0xc8402e), Hex(0x2e5a9a), Hex(0xc8402e)};
  std::vector<Stall> stalls;
  int n = 0;
  for (float z = 4.5F; z < 90.0F; z += 4.2F, ++n) {
    const int kind = (n * 7 + 3) % 5 == 0 ? 2 : ((n * 5 + 1) % 4 == 0 ? 3 : n % 2);
    stalls.push_back({z, z + 3.2F, kind, stripes[static_cast<std::size_t>(n) % stripes.size()]});
  }
  for (auto it = stalls.rbegin(); it != stalls.rend(); ++it) {
    DrawStall(canvas, v, *it);
  }
  // Lamp posts along the edge, and the strings hung from them across to the stalls.
  for (const LampPost& post : kLampPosts) {
    const Rgb iron = Fog(Hex(0x22242c), post.z);
    v.Beam(canvas, {kPostX, 0, post.z}, {kPostX, kPostHeight, post.z}, 0.12F, iron);
    v.Beam(canvas, {kPostX, kPostHeight, post.z}, {kPostX - 0.7F, kPostHeight + 0.2F, post.z}, 0.06F, iron);
    const Vec2 head = v.P({kPostX - 0.7F, kPostHeight, post.z});
    const float s = v.S(post.z);
    if (post.lit) {
      canvas.Glow(head.x, head.y, 5.0F * s, kLampLight, v.mirrored ? 0.3F : 0.22F);
      canvas.FillEllipse(head.x, head.y, std::max(0.2F * s, 1.0F), std::max(0.15F * s, 0.8F), Hex(0xfff2d8));
    } else {
      canvas.FillEllipse(head.x, head.y, std::max(0.2F * s, 1.0F), std::max(0.15F * s, 0.8F),
                         Fog(Hex(0x6a6a72), post.z));
    }
  }
  struct Across {
    float z;
    int hung;
    int litEvery;
  };
  // Strings across the quay: the far ones are finished, the near ones still going up.
  const std::array strings{Across{70.0F, 12, 3}, Across{40.0F, 12, 4}, Across{22.0F, 7, 0}, Across{9.5F, 4, 0}};
  for (const Across& a : strings) {
    const std::vector<Vec3> wire = Wire({kPostX, kPostHeight - 0.3F, a.z}, {kStallX, 3.1F, a.z + 3.5F}, 0.9F, 26);
    LanternString(canvas, v, wire, 2, a.hung, a.litEvery, static_cast<std::uint32_t>(a.z));
  }
  // A string along the stall fronts, hung as far as the near stalls.
  const std::vector<Vec3> along = Wire({kStallX + 0.2F, 2.95F, 90.0F}, {kStallX + 0.2F, 2.95F, 8.0F}, 0.25F, 120);
  LanternString(canvas, v, along, 2, 48, 5, 7U);
  // Fish crates stacked by the stalls, and an open carton of lanterns still to
  // be hung at the foot of the ladder.
  const auto box = [&](Vec3 lo, Vec3 hi, Rgb colour) {
    const float z = lo.z;
    if (!v.mirrored) {
      v.Fill(canvas, {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}},
             Fog(colour * 1.1F, z));
    }
    if (v.camera.x > hi.x) {
      v.Fill(canvas, {{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}},
             Fog(colour * 0.8F, z));
    } else if (v.camera.x < lo.x) {
      v.Fill(canvas, {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}},
             Fog(colour * 0.8F, z));
    }
    v.Fill(canvas, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}},
           Fog(colour * 0.65F, z));
  };
  for (const float z : {20.0F, 11.6F}) {
    const Rgb crate = Hex(0x3a5a8a) * kAmbient;
    box({kStallX + 0.3F, 0, z}, {kStallX + 0.9F, 0.3F, z + 0.4F}, crate);
    box({kStallX + 0.35F, 0.3F, z + 0.05F}, {kStallX + 0.85F, 0.6F, z + 0.4F}, Hex(0xb04a30) * kAmbient);
  }
  box({kPostX - 1.6F, 0, 7.2F}, {kPostX - 0.9F, 0.42F, 7.8F}, Hex(0xb89468) * kAmbient);
  if (!v.mirrored) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 c = v.P({kPostX - 1.45F + 0.2F * static_cast<float>(i), 0.5F, 7.5F});
      PaperLantern(canvas, c, 0.1F * v.S(7.5F), i == 1 ? Hex(0xf2e8d2) : Hex(0xd84a34), kAmbient, 0.0F);
    }
  }
  // A ladder against the nearest post, where the hanging stopped.
  const Rgb ladder = Hex(0x8a6a48) * kAmbient;
  const float lz = 9.5F;
  const float foot = lz - 1.3F;
  for (float side : {-0.24F, 0.24F}) {
    v.Beam(canvas, {kPostX - 0.3F + side, 0, foot}, {kPostX - 0.3F + side, 3.7F, lz - 0.15F}, 0.05F, ladder);
  }
  for (float t = 0.08F; t < 0.95F; t += 0.09F) {
    const float z = foot + (lz - 0.15F - foot) * t;
    v.Beam(canvas, {kPostX - 0.54F, 3.7F * t, z}, {kPostX - 0.06F, 3.7F * t, z}, 0.035F, ladder);
  }
}

void Boat(Canvas& canvas, const View& v, float x, float z, float length, Rgb hull) {
  const float top = kSeaLevel + 0.9F;
  const Rgb side = hull * kAmbient;
  v.Fill(canvas,
         {{x, kSeaLevel, z + 0.5F}, {x, kSeaLevel, z + length - 0.3F}, {x - 0.2F, top, z + length}, {x - 0.2F, top, z}},
         Fog(side, z));
  v.Fill(canvas,
         {{x - 0.2F, top - 0.15F, z},
          {x - 0.2F, top - 0.15F, z + length},
          {x - 0.2F, top, z + length},
          {x - 0.2F, top, z}},
         Fog(Hex(0xd8d4cc) * kAmbient, z));
  v.Fill(canvas,
         {{x + 0.3F, top, z + length * 0.45F},
          {x + 0.3F, top, z + length * 0.75F},
          {x + 0.3F, top + 1.2F, z + length * 0.75F},
          {x + 0.3F, top + 1.2F, z + length * 0.45F}},
         Fog(Hex(0xe8e4dc) * kAmbient * 0.9F, z));
  v.Fill(canvas,
         {{x + 0.3F, top + 0.6F, z + length * 0.5F},
          {x + 0.3F, top + 0.6F, z + length * 0.7F},
          {x + 0.3F, top + 1.0F, z + length * 0.7F},
          {x + 0.3F, top + 1.0F, z + length * 0.5F}},
         Fog(Hex(0x2a3440), z));
  v.Beam(canvas, {x + 0.8F, top, z + length * 0.3F}, {x + 0.8F, top + 4.0F, z + length * 0.3F}, 0.05F,
         Fog(Hex(0x3a3634), z));
}

}  // namespace

void PaintHarbour(Canvas& canvas) {
  const Camera camera{400.0F, 300.0F, kHorizon, 1.7F, 0.0F};
  // The rain has passed: the clouds break up over the last of the sunset.
  canvas.VerticalGradient(0, kHorizon,
                          {{0.0F, Hex(0x2c3050)}, {0.5F, Hex(0x5a5070)}, {0.8F, Hex(0xa06e70)}, {1.0F, Hex(0xe0a070)}});
  canvas.Glow(470.0F, kHorizon - 4.0F, 260.0F, Hex(0xe08a50), 0.45F, 40.0F);
  Clouds(canvas, -20.0F, kHorizon - 30.0F, {Hex(0x8a7080), Hex(0x3a3648), 0.62F, 240.0F, 50.0F, 0.9F}, 97U);
  Clouds(canvas, 110.0F, kHorizon - 6.0F, {Hex(0xb08078), Hex(0x585060), 0.35F, 300.0F, 14.0F, 0.7F}, 98U);
  // The far shore, dark, with a few early lights; the breakwater and its lighthouse.
  canvas.Shade([](float x, float y, Rgb p) {
    const float ridge = kHorizon - 4.0F - 18.0F * Fbm(x / 120.0F, 1.5F, 4, 92U) - std::max(0.0F, 260.0F - x) * 0.05F;
    if (y < ridge || y > kHorizon) {
      return p;
    }
    return Lerp(Lerp(p, Hex(0x3a3a4c), 0.85F), Hex(0x2e3040), SmoothStep(ridge, kHorizon, y));
  });
  Rng shore(9U);
  for (int i = 0; i < 40; ++i) {
    canvas.FillCircle(shore.Uniform(0.0F, 640.0F), kHorizon - shore.Uniform(1.0F, 6.0F), 0.8F, Hex(0xffc880),
                      shore.Uniform(0.3F, 0.9F), Blend::Add);
  }
  canvas.FillRect(430.0F, kHorizon - 3.0F, 640.0F, kHorizon + 1.0F, Hex(0x4a4a56));
  const float lx = 560.0F;
  canvas.FillPolygon({{lx - 4.0F, kHorizon - 3.0F},
                      {lx + 4.0F, kHorizon - 3.0F},
                      {lx + 3.0F, kHorizon - 34.0F},
                      {lx - 3.0F, kHorizon - 34.0F}},
                     Hex(0xb8b4b4));
  canvas.FillRect(lx - 3.5F, kHorizon - 20.0F, lx + 3.5F, kHorizon - 16.0F, Hex(0x9a3a34));
  canvas.FillRect(lx - 2.5F, kHorizon - 39.0F, lx + 2.5F, kHorizon - 34.0F, Hex(0xfff0c0));
  canvas.Glow(lx, kHorizon - 37.0F, 22.0F, Hex(0xfff0c0), 0.6F);

  // The sea: the dusk sky mirrored, broken by a slow swell.
  {
    const Canvas above = canvas;
    canvas.Shade([&](float x, float y, Rgb p) {
      if (y < kHorizon) {
        return p;
      }
      const float depth = (y - kHorizon) / (480.0F - kHorizon);
      const float swell = ValueNoise(x / (30.0F + depth * 90.0F), y / (1.0F + depth * 7.0F), 94U);
      const Rgb mirrored = above.Sample(static_cast<int>(x + (swell - 0.5F) * (6.0F + depth * 30.0F)),
                                        static_cast<int>(2.0F * kHorizon - y));
      Rgb sea = Lerp(mirrored * 0.85F, Hex(0x1e2430), 0.25F + depth * 0.45F);
      return sea * (0.85F + swell * 0.3F);
    });
  }
  View view{camera};
  View seaMirror{camera, true, kSeaLevel};
  // Fishing boats moored beyond the edge, with their dim reflections.
  const std::array<std::pair<float, float>, 2> boats{{{7.5F, 32.0F}, {4.8F, 17.0F}}};
  const std::array<Rgb, 2> hulls{Hex(0x2f5f8a), Hex(0xe8e4dc)};
  for (std::size_t i = 0; i < boats.size(); ++i) {
    Canvas reflection = canvas;
    Boat(reflection, seaMirror, boats[i].first, boats[i].second, 5.5F, hulls[i]);
    canvas.Shade([&](float x, float y, Rgb p) {
      const Rgb r = reflection.Sample(static_cast<int>(x + 2.0F * std::sin(y * 0.9F)), static_cast<int>(y));
      return y > kHorizon ? Lerp(p, r, 0.55F) : p;
    });
    Boat(canvas, view, boats[i].first, boats[i].second, 5.5F, hulls[i]);
  }

  const std::vector<Vec3> quay{{-40.0F, 0, 0.4F}, {kEdgeX, 0, 0.4F}, {kEdgeX, 0, kFar}, {-40.0F, 0, kFar}};
  canvas.ShadePolygon(camera.ProjectPolygon(quay), [&](float x, float y) {
    const float z = camera.focal * camera.height / std::max(y - kHorizon, 0.3F);
    const float wx = (x - camera.centreX) * z / camera.focal;
    // Granite setts in staggered rows.
    const float rowF = z / 0.6F;
    const float row = std::floor(rowF);
    const float along = wx / 0.9F + (static_cast<int>(row) % 2 == 0 ? 0.0F : 0.5F);
    const float col = std::floor(along);
    const float tint = HashUnit(static_cast<std::uint32_t>(col + 4096.0F), static_cast<std::uint32_t>(row), 31U);
    const float edgeAcross = std::min(rowF - row, 1.0F - (rowF - row)) * 0.6F;
    const float edgeAlong = std::min(along - col, 1.0F - (along - col)) * 0.9F;
    const float pixel = 1.0F / camera.Scale(z);
    const float joint =
        (1.0F - SmoothStep(0.0F, 0.02F + pixel, std::min(edgeAcross, edgeAlong))) * SmoothStep(45.0F, 10.0F, z);
    const Rgb stone = Lerp(Hex(0x3a3b46), Hex(0x56545e), tint) * (0.9F + 0.2F * Fbm(wx / 0.4F, z / 0.4F, 2, 32U));
    // Dry stone, warmed by the sunset's glow towards the far end.
    const Rgb dry = Lerp(stone, stone * 0.62F, joint);
    return Lerp(dry, Fog(dry, z) + Hex(0x3a2418) * 0.5F, SmoothStep(5.0F, 60.0F, z));
  });
  // The edge: a pale coping stone and the bollards along it.
  camera.Fill(
      canvas,
      {{kEdgeX - 0.35F, 0.02F, 0.4F}, {kEdgeX, 0.02F, 0.4F}, {kEdgeX, 0.02F, kFar}, {kEdgeX - 0.35F, 0.02F, kFar}},
      Hex(0x6a6874), 0.9F);
  for (float z = 5.0F; z < 80.0F; z += 7.0F) {
    const Vec2 foot = camera.Project({kEdgeX - 0.25F, 0, z});
    const float s = camera.Scale(z);
    canvas.FillRect(foot.x - 0.15F * s, foot.y - 0.55F * s, foot.x + 0.15F * s, foot.y, Fog(Hex(0x26262e), z));
    canvas.FillEllipse(foot.x, foot.y - 0.55F * s, 0.2F * s, 0.07F * s, Fog(Hex(0x4a4a54), z));
  }
  QuayThings(canvas, view);
  // Dusk haze gathering along the water and the far end of the quay.
  canvas.Shade([&](float x, float y, Rgb p) {
    const float d = std::exp(-std::abs(y - kHorizon) / 22.0F) * (0.25F + 0.15F * Fbm(x / 90.0F, y / 30.0F, 3, 35U));
    return Lerp(p, kHaze, d);
  });
  canvas.Vignette(0.3F, 0.7F);
  canvas.Grain(0.018F, 19U);
}

}  // namespace velmora::back_gen
