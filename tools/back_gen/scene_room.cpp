// back01: Oltan's room in the morning. Light comes in through the window on the
// left, across the curtains and the floor, towards the desk and shelf on the right;
// through the window, the house next door, close enough to see Ilvi's window.
#include <cmath>

#include "noise.h"
#include "scene_kit.h"
#include "scenes.h"

namespace velmora::back_gen {
namespace {

constexpr float kFloorY = 360.0F;

// Through the window: a strip of morning sky over the eave next door, then,
// across the narrow gap between the houses, the neighbours' wall in the sun
// with Ilvi's window close by, her curtains still drawn.
void Outside(Canvas& canvas, float x0, float y0, float x1, float y1) {
  const float eave = y0 + 34.0F;
  const std::vector<Vec2> pane{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  canvas.ShadePolygon(pane, [&](float x, float y) {
    if (y < eave) {
      const float t = (y - y0) / (eave - y0);
      const Rgb sky = Lerp(Hex(0x8cc0ea), Hex(0xcfe6f4), t);
      const float cloud = SmoothStep(0.55F, 0.75F, Fbm(x / 50.0F, y / 14.0F, 4, 5U));
      return Lerp(sky, Hex(0xffffff), cloud * 0.8F);
    }
    // Weatherboards, lit from the upper left by the low sun.
    const float board = std::fmod(y - eave, 9.0F);
    const float lap = board < 1.2F ? 0.78F : 1.0F - board * 0.006F;
    const float sun = 1.0F - 0.25F * Clamp01((x - x0) / (x1 - x0) * 0.6F + (y - eave) / (y1 - eave) * 0.5F);
    const float grain = (Fbm(x / 30.0F, y / 3.0F, 2, 6U) - 0.5F) * 0.05F;
    return Hex(0xf0e2c4) * (lap * sun) + Rgb{grain, grain, grain};
  });
  // The neighbours' eave: tile ends along the roof's edge and its shadow below.
  canvas.FillRect(x0, eave - 8.0F, x1, eave + 2.0F, Hex(0x4a5260));
  for (float x = x0 - 4.0F; x < x1 + 4.0F; x += 11.0F) {
    canvas.FillEllipse(x + 5.5F, eave + 1.0F, 5.5F, 3.5F, Hex(0x5a6270));
  }
  canvas.FillRect(x0, eave + 4.0F, x1, eave + 16.0F, Hex(0x6a5a48), 0.25F);
  // A drainpipe down the wall.
  canvas.FillRect(x0 + 16.0F, eave + 2.0F, x0 + 22.0F, y1, Hex(0xb8b0a0));
  canvas.FillRect(x0 + 16.0F, eave + 2.0F, x0 + 18.0F, y1, Hex(0xe8e0d0), 0.7F);
  // Ilvi's window: a white frame, drawn curtains in the pale pink she likes.
  const float ix0 = x0 + 62.0F;
  const float ix1 = x1 - 14.0F;
  const float iy0 = eave + 38.0F;
  const float iy1 = y1 - 40.0F;
  canvas.FillRect(ix0 - 6.0F, iy0 - 6.0F, ix1 + 6.0F, iy1 + 10.0F, Hex(0xa89a84), 0.5F);
  const std::vector<Vec2> glass{{ix0, iy0}, {ix1, iy0}, {ix1, iy1}, {ix0, iy1}};
  const float middle = (ix0 + ix1) * 0.5F;
  canvas.ShadePolygon(glass, [&](float x, float y) {
    const float gap = SmoothStep(1.5F, 4.0F, std::abs(x - middle));
    const float fold = 0.5F + 0.5F * std::sin((x - ix0) * 0.45F + std::sin(y * 0.03F));
    const Rgb curtain = Hex(0xf4c8c8) * (0.8F + 0.2F * fold);
    // The glass mirrors a little sky across the top.
    const float sky = Clamp01(1.0F - (y - iy0) / 30.0F) * 0.25F;
    return Lerp(Lerp(Hex(0x4a4650), curtain, gap), Hex(0xd8ecf8), sky);
  });
  canvas.FillRect(ix0 - 4.0F, iy0 - 4.0F, ix1 + 4.0F, iy0, Hex(0xf8f6f0));
  canvas.FillRect(ix0 - 4.0F, iy1, ix1 + 4.0F, iy1 + 4.0F, Hex(0xf8f6f0));
  canvas.FillRect(ix0 - 4.0F, iy0, ix0, iy1, Hex(0xf8f6f0));
  canvas.FillRect(ix1, iy0, ix1 + 4.0F, iy1, Hex(0xf8f6f0));
  canvas.FillRect(middle - 1.5F, iy0, middle + 1.5F, iy1, Hex(0xf8f6f0));
  canvas.FillRect(ix0 - 10.0F, iy1 + 4.0F, ix1 + 10.0F, iy1 + 9.0F, Hex(0xe8e2d8));
  canvas.FillRect(ix0 - 10.0F, iy1 + 9.0F, ix1 + 10.0F, iy1 + 12.0F, Hex(0x8a7a68), 0.5F);
  // A little cactus in a pot on her sill.
  canvas.FillPolygon(
      {{ix1 - 26.0F, iy1 + 4.0F}, {ix1 - 12.0F, iy1 + 4.0F}, {ix1 - 14.0F, iy1 - 8.0F}, {ix1 - 24.0F, iy1 - 8.0F}},
      Hex(0xe0a080));
  canvas.FillEllipse(ix1 - 19.0F, iy1 - 15.0F, 4.0F, 8.0F, Hex(0x5a8a4a));
}

void Curtain(Canvas& canvas, float x0, float x1, float top, float bottom, bool left) {
  const std::vector<Vec2> shape{{x0, top}, {x1, top}, {left ? x1 - 8.0F : x1, bottom}, {left ? x0 : x0 + 8.0F, bottom}};
  canvas.ShadePolygon(
      shape,
      [&](float x, float y) {
        const float fold = 0.5F + 0.5F * std::sin((x - x0) * 0.32F + std::sin(y * 0.01F) * 1.5F);
        const float light = 0.78F + 0.22F * fold + (Fbm(x / 4.0F, y / 40.0F, 2, 9U) - 0.5F) * 0.08F;
        return Hex(0xe9e4d2) * light;
      },
      0.93F);
}

}  // namespace

void PaintRoomMorning(Canvas& canvas) {
  // Wall: warm cream, brighter near the window.
  canvas.Shade([](float x, float y, Rgb) {
    const float d = std::hypot((x - 190.0F) / 520.0F, (y - 180.0F) / 420.0F);
    const float grain = (Fbm(x / 90.0F, y / 90.0F, 3, 4U) - 0.5F) * 0.05F;
    return Lerp(Hex(0xf4e7cf), Hex(0xb59f86), Clamp01(d * 1.2F)) + Rgb{grain, grain, grain};
  });
  // Floorboards, slightly converging towards the window wall.
  canvas.ShadePolygon(std::vector<Vec2>{{0, kFloorY}, {640, kFloorY}, {640, 480}, {0, 480}}, [](float x, float y) {
    const float t = (y - kFloorY) / 120.0F;
    const float u = (x - 320.0F) / (1.0F + t * 0.6F);
    const float board = std::fmod(u + 2000.0F, 46.0F);
    const float seam = board < 1.6F ? 0.7F : 1.0F;
    const float grain = Fbm(u / 40.0F, y / 2.0F, 3, 8U + static_cast<std::uint32_t>((u + 2000.0F) / 46.0F));
    return Lerp(Hex(0xa8774c), Hex(0x7a5234), t) * seam * (0.9F + grain * 0.2F);
  });
  canvas.FillRect(0, kFloorY - 12.0F, 640, kFloorY, Hex(0xe9dcc4));
  canvas.FillRect(0, kFloorY - 1.0F, 640, kFloorY + 1.0F, Hex(0x6d5b48), 0.6F);

  // The window: sky, frame, sash and its ledge.
  const float wx0 = 70.0F;
  const float wy0 = 66.0F;
  const float wx1 = 300.0F;
  const float wy1 = 286.0F;
  canvas.FillRect(wx0 - 14.0F, wy0 - 14.0F, wx1 + 14.0F, wy1 + 18.0F, Hex(0xd9ccb4));
  Outside(canvas, wx0, wy0, wx1, wy1);
  const Rgb frame = Hex(0xf6f1e6);
  canvas.FillRect(wx0 - 6.0F, wy0 - 6.0F, wx1 + 6.0F, wy0 + 2.0F, frame);
  canvas.FillRect(wx0 - 6.0F, wy1 - 2.0F, wx1 + 6.0F, wy1 + 6.0F, frame);
  canvas.FillRect(wx0 - 6.0F, wy0 - 6.0F, wx0 + 2.0F, wy1 + 6.0F, frame);
  canvas.FillRect(wx1 - 2.0F, wy0 - 6.0F, wx1 + 6.0F, wy1 + 6.0F, frame);
  canvas.FillRect(181.0F, wy0, 189.0F, wy1, frame);
  canvas.FillRect(wx0, 168.0F, wx1, 173.0F, frame, 0.9F);
  canvas.FillRect(wx0 - 20.0F, wy1 + 6.0F, wx1 + 20.0F, wy1 + 16.0F, Hex(0xe7dcc8));
  canvas.FillRect(wx0 - 20.0F, wy1 + 16.0F, wx1 + 20.0F, wy1 + 20.0F, Hex(0x9b8a74), 0.7F);
  // A small potted plant on the ledge.
  canvas.FillPolygon({{96, wy1 + 6.0F}, {122, wy1 + 6.0F}, {118, wy1 - 16.0F}, {100, wy1 - 16.0F}}, Hex(0xb8653e));
  Foliage(canvas, 109.0F, wy1 - 30.0F, 22.0F, 16.0F, Hex(0x3e6b35), Hex(0x9fcf6a), 9, 12U);

  // Light falling in: a soft shaft and a bright patch on the floor.
  canvas.FillPolygon({{wx0, wy0}, {wx1, wy0}, {560, 470}, {300, 480}}, Hex(0xfff1c9), 0.10F, Blend::Add);
  canvas.FillPolygon({{190, 392}, {470, 382}, {600, 480}, {260, 480}}, Hex(0xffe4a8), 0.35F, Blend::Add);
  canvas.Glow(185.0F, 176.0F, 240.0F, Hex(0xfff0d0), 0.12F);

  // Curtains tied back either side, and their rod.
  canvas.FillRect(30.0F, 46.0F, 346.0F, 51.0F, Hex(0x8c7458));
  Curtain(canvas, 34.0F, 92.0F, 50.0F, 338.0F, true);
  Curtain(canvas, 282.0F, 342.0F, 50.0F, 338.0F, false);

  // Shelf with books, a clock and a little jar.
  const float shelfY = 132.0F;
  canvas.FillRect(438.0F, shelfY, 628.0F, shelfY + 9.0F, Hex(0x8a5d3b));
  canvas.FillRect(438.0F, shelfY + 9.0F, 628.0F, shelfY + 16.0F, Hex(0x000000), 0.12F);
  Rng books(77U);
  const std::array spines{Hex(0x3d5a80), Hex(0x9b2c2c), Hex(0xc7a24a), Hex(0x4b7b52), Hex(0xe0d8c8), Hex(0x6b4b7a)};
  float bx = 446.0F;
  while (bx < 560.0F) {
    const float w = books.Uniform(9.0F, 16.0F);
    const float h = books.Uniform(36.0F, 52.0F);
    const Rgb c = spines[static_cast<std::size_t>(books.Below(static_cast<int>(spines.size())))];
    canvas.FillRect(bx, shelfY - h, bx + w - 1.0F, shelfY, c);
    canvas.FillRect(bx + 2.0F, shelfY - h + 6.0F, bx + w - 3.0F, shelfY - h + 9.0F, Hex(0xf0e6c8), 0.6F);
    canvas.FillRect(bx + w - 4.0F, shelfY - h, bx + w - 1.0F, shelfY, Hex(0x000000), 0.15F);
    bx += w;
  }
  // The clock says twenty past eight: late for a weekday, early for a Sunday.
  // At ten past the hands lay nearly in one line and read as twenty to three.
  const Vec2 clock{590.0F, shelfY - 20.0F};
  canvas.FillCircle(clock.x, clock.y, 18.0F, Hex(0x5a4a3a));
  canvas.FillCircle(clock.x, clock.y, 15.0F, Hex(0xf7f3ea));
  for (int mark = 0; mark < 12; ++mark) {
    const float a = static_cast<float>(mark) * 0.5236F;
    const float r0 = mark % 3 == 0 ? 10.5F : 12.0F;
    canvas.Line({clock.x + r0 * std::sin(a), clock.y - r0 * std::cos(a)},
                {clock.x + 13.5F * std::sin(a), clock.y - 13.5F * std::cos(a)}, 1.2F, Hex(0x6a5a4a));
  }
  const float hour = (8.0F + 20.0F / 60.0F) * 0.5236F;
  const float minute = 20.0F / 60.0F * 6.2832F;
  canvas.Line(clock, {clock.x + 7.5F * std::sin(hour), clock.y - 7.5F * std::cos(hour)}, 2.4F, Hex(0x333333));
  canvas.Line(clock, {clock.x + 11.5F * std::sin(minute), clock.y - 11.5F * std::cos(minute)}, 1.6F, Hex(0x333333));
  canvas.FillCircle(clock.x, clock.y, 1.8F, Hex(0x333333));

  // Desk against the right wall: top, front, drawers, lamp and a mug.
  canvas.FillRect(420.0F, 300.0F, 640.0F, 312.0F, Hex(0xa87a52));
  canvas.FillRect(420.0F, 298.0F, 640.0F, 301.0F, Hex(0xd3a97b));
  canvas.FillRect(430.0F, 312.0F, 640.0F, 372.0F, Hex(0x8a6040));
  canvas.FillRect(440.0F, 320.0F, 520.0F, 342.0F, Hex(0x9c7050));
  canvas.FillRect(474.0F, 329.0F, 486.0F, 333.0F, Hex(0xd9c7a0));
  canvas.FillRect(430.0F, 366.0F, 640.0F, 372.0F, Hex(0x000000), 0.2F);
  canvas.Line({600, 298}, {588, 240}, 4.0F, Hex(0x3b4a57));
  canvas.Line({588, 240}, {556, 222}, 4.0F, Hex(0x3b4a57));
  canvas.FillPolygon({{538, 230}, {566, 212}, {576, 228}, {550, 244}}, Hex(0x4d6272));
  canvas.FillEllipse(600.0F, 298.0F, 16.0F, 4.0F, Hex(0x2f3b46));
  canvas.FillRect(470.0F, 276.0F, 488.0F, 299.0F, Hex(0xf2efe6));
  canvas.FillRect(484.0F, 281.0F, 493.0F, 292.0F, Hex(0xf2efe6), 0.9F);
  canvas.FillRect(500.0F, 290.0F, 560.0F, 299.0F, Hex(0x3d5a80));
  canvas.FillRect(503.0F, 283.0F, 556.0F, 291.0F, Hex(0xc7a24a));

  // In the corner by the desk, the moving boxes stacked and hidden under a
  // blanket thrown over them in a hurry; one box's corner shows below its hem.
  canvas.FillEllipse(368.0F, 373.0F, 60.0F, 6.0F, Hex(0x3a2a1a), 0.35F);
  const BoxColours cardboard{Hex(0xd8b07a), Hex(0xc09060), Hex(0x9a7048)};
  for (float x0 : {316.0F, 367.0F}) {
    canvas.FillRect(x0, 310.0F, x0 + 51.0F, 372.0F, cardboard.front);
    canvas.FillRect(x0, 338.0F, x0 + 51.0F, 345.0F, Hex(0xc8b48e), 0.8F);  // packing tape
    canvas.Line({x0 + 0.5F, 310.0F}, {x0 + 0.5F, 372.0F}, 1.2F, Hex(0x7a5838), 0.8F);
  }
  canvas.FillRect(330.0F, 262.0F, 402.0F, 310.0F, cardboard.front);
  const std::vector<Vec2> blanket{{327.0F, 260.0F}, {366.0F, 253.0F}, {405.0F, 259.0F}, {409.0F, 298.0F},
                                  {421.0F, 304.0F}, {424.0F, 345.0F}, {412.0F, 356.0F}, {396.0F, 349.0F},
                                  {380.0F, 358.0F}, {362.0F, 350.0F}, {350.0F, 339.0F}, {336.0F, 331.0F},
                                  {320.0F, 334.0F}, {314.0F, 306.0F}, {324.0F, 300.0F}};
  canvas.ShadePolygon(blanket, [](float x, float y) {
    // A soft checked throw, its folds falling from the box's top edge.
    const float fold = 0.82F + 0.18F * std::sin(x * 0.21F + std::sin(y * 0.05F) * 2.0F);
    const float top = y < 258.0F ? 1.12F : 1.0F;
    const bool stripe = std::fmod(x + 400.0F + y * 0.15F, 26.0F) < 3.0F || std::fmod(y, 28.0F) < 3.0F;
    const Rgb wool = stripe ? Hex(0xb8c4a8) : Hex(0x7a9a86);
    const float right = x > 404.0F ? 0.82F : 1.0F;
    return wool * (fold * top * right);
  });
  std::vector<Vec2> hem = blanket;
  hem.push_back(blanket.front());
  canvas.Polyline(hem, 1.2F, Hex(0x3a4a40), 0.6F);
  // The fold where the blanket breaks over the top box's front edge.
  canvas.Line({327.0F, 266.0F}, {405.0F, 265.0F}, 1.6F, Hex(0x2a3a30), 0.35F);
  canvas.Line({314.0F, 310.0F}, {330.0F, 306.0F}, 1.4F, Hex(0x2a3a30), 0.35F);
  canvas.Line({405.0F, 304.0F}, {421.0F, 309.0F}, 1.4F, Hex(0x2a3a30), 0.35F);

  // Edge of the bed in the lower left: a blanket over the mattress.
  canvas.FillPolygon({{0, 372}, {210, 380}, {232, 480}, {0, 480}}, Hex(0xf3f1ec));
  canvas.ShadePolygon(std::vector<Vec2>{{0, 392}, {214, 398}, {236, 480}, {0, 480}}, [](float x, float y) {
    const float fold = 0.9F + 0.1F * std::sin(x * 0.05F + y * 0.02F);
    return Hex(0x6f8fb5) * fold;
  });

  // Dust glinting in the sunlight.
  Rng dust(3U);
  for (int i = 0; i < 40; ++i) {
    const float t = dust.Unit();
    const float x = 120.0F + t * 300.0F + dust.Uniform(-40.0F, 40.0F);
    const float y = 110.0F + t * 280.0F + dust.Uniform(-30.0F, 30.0F);
    canvas.FillCircle(x, y, dust.Uniform(0.6F, 1.4F), Hex(0xfff6dc), 0.5F, Blend::Add);
  }
  canvas.Vignette(0.25F, 0.7F);
  canvas.Grain(0.015F, 4U);
}

}  // namespace velmora::back_gen
