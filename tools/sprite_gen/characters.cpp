#include "characters.h"

#include <cmath>

#include "bodies.h"
#include "faces.h"
#include "figure.h"

namespace velmora::sprite_gen {

namespace {

enum class HairStyle { TwinTails, LongStraight, Bob, Bun, Ponytail };

struct Look {
  HairStyle hair;
  double u;        // half the face width, in pixels
  double eyeLine;  // y of the eyes
  Colour hairBase, hairShade, hairLight, hairLine;
  BodyLook body;
  FaceLook face;
};

// Brows a shade of the hair: lighter than black hair, darker than fair.
Colour BrowOf(Colour base, Colour shade, Colour line) {
  const bool darkHair = base.r + base.g + base.b < 240;
  return darkHair ? Mix(base, kSkinShade, 0.35) : Mix(line, shade, 0.3);
}

// clang-format off
const Look kLooks[] = {
    // Vedda: honey-blonde twin-tails, amber eyes, a track jacket.
    {HairStyle::TwinTails, 60, 104,
     Hex(0xF6CD72), Hex(0xD99B45), Hex(0xFFF1C4), Hex(0x7A4A1C),
     {Outfit::SportsJacket, 108, 132, 2.3, Hex(0x3568D4), Hex(0x2449A0), Hex(0x15285A), Hex(0xFFFFFF)},
     // Round and open: a wide jaw and soft chin, big round eyes, strong brows, a wide mouth.
     {.cheek = 1.04, .jaw = 0.66, .jawY = 0.96, .chin = 1.3, .chinPoint = 0.3,
      .eyeX = 0.46, .eyeW = 1.14, .eyeH = 1.3, .tilt = 0.04, .iris = 1.16, .lid = 0, .sparkles = 2, .longLashes = false,
      .browY = 0.5, .browWidth = 0.08, .browArch = 0.09, .browIn = 0.22, .browOut = 0.68, .browDroop = 0,
      .nose = Nose::Dot, .mouthWidth = 1.2, .mouthY = 0.92, .lowerLip = false, .cheekTint = 0, .mole = false,
      .iris1 = Hex(0xF0A030), .iris2 = Hex(0x8A4A10), .brow = {}}},
    // Nesra: long straight black hair, blue eyes, glasses, a neat uniform.
    {HairStyle::LongStraight, 60, 104,
     Hex(0x34364A), Hex(0x1E1F2E), Hex(0x7A80A8), Hex(0x0E0E18),
     {Outfit::Uniform, 160, 168, 1.85, Hex(0x2C3558), Hex(0x1C2240), Hex(0x0C1024), Hex(0x2F7A5A)},
     // Neat and narrow: an oval face to a fine chin, narrow lifted eyes, straight thin brows.
     {.cheek = 0.98, .jaw = 0.54, .jawY = 1.04, .chin = 1.44, .chinPoint = 0.8,
      .eyeX = 0.46, .eyeW = 1.06, .eyeH = 0.68, .tilt = 0.18, .iris = 0.84, .lid = 0.15, .sparkles = 1, .longLashes = false,
      .browY = 0.36, .browWidth = 0.05, .browArch = 0.02, .browIn = 0.18, .browOut = 0.74, .browDroop = 0.02,
      .nose = Nose::Line, .mouthWidth = 0.82, .mouthY = 0.96, .lowerLip = false, .cheekTint = 0, .mole = false,
      .iris1 = Hex(0x3F7FE0), .iris2 = Hex(0x173C8A), .brow = {}}},
    // Ilvi: a chestnut bob with a side clip, green eyes, a blazer and ribbon.
    {HairStyle::Bob, 60, 104,
     Hex(0xB0683A), Hex(0x83452A), Hex(0xE2A274), Hex(0x4A2414),
     {Outfit::Blazer, 165, 180, 2.1, Hex(0x6F3B3F), Hex(0x4C2529), Hex(0x2A1014), Hex(0xE03A48)},
     // Bright: tall eyes lifted at the corners with three catch-lights, arched brows.
     {.cheek = 1.0, .jaw = 0.6, .jawY = 0.98, .chin = 1.36, .chinPoint = 0.55,
      .eyeX = 0.45, .eyeW = 1.06, .eyeH = 1.12, .tilt = 0.16, .iris = 1.02, .lid = 0, .sparkles = 3, .longLashes = false,
      .browY = 0.46, .browWidth = 0.062, .browArch = 0.09, .browIn = 0.2, .browOut = 0.7, .browDroop = 0,
      .nose = Nose::Line, .mouthWidth = 1.05, .mouthY = 0.92, .lowerLip = false, .cheekTint = 0, .mole = false,
      .iris1 = Hex(0x3FB062), .iris2 = Hex(0x15602E), .brow = {}}},
    // Rusa: silver hair in a bun, red eyes, a long travelling coat.
    {HairStyle::Bun, 72, 146,
     Hex(0xDCE2EC), Hex(0xA9B2C6), Hex(0xFFFFFF), Hex(0x4A5066),
     // Warm grey-brown wool, horn buttons.
     {Outfit::Coat, 172, 184, 1.9, Hex(0x8C7A68), Hex(0x6B5B4D), Hex(0x33281F), Hex(0xC8B48A)},
     // A young woman's: a longer face, long eyes under heavy lids, a straight nose, a lower lip.
     {.cheek = 0.97, .jaw = 0.5, .jawY = 1.1, .chin = 1.52, .chinPoint = 0.7,
      .eyeX = 0.46, .eyeW = 1.16, .eyeH = 0.86, .tilt = 0.08, .iris = 0.9, .lid = 0.75, .sparkles = 1, .longLashes = true,
      .browY = 0.43, .browWidth = 0.045, .browArch = 0.05, .browIn = 0.22, .browOut = 0.8, .browDroop = 0.04,
      .nose = Nose::Long, .mouthWidth = 0.9, .mouthY = 1.02, .lowerLip = true, .cheekTint = 0, .mole = true,
      .iris1 = Hex(0xD8343C), .iris2 = Hex(0x6A0E16), .brow = {}}},
    // Quenna: an orange ponytail, brown eyes, an apron over a T-shirt.
    {HairStyle::Ponytail, 60, 104,
     Hex(0xF58A3A), Hex(0xD0642A), Hex(0xFFC48A), Hex(0x6A2A10),
     {Outfit::Apron, 155, 162, 2.2, Hex(0x62B8A8), Hex(0x3E8A7C), Hex(0x1C4A42), Hex(0xFFF4E2)},
     // Soft and round: full cheeks, a round chin, gentle eyes that droop at the corners.
     {.cheek = 1.05, .jaw = 0.7, .jawY = 0.92, .chin = 1.3, .chinPoint = 0.15,
      .eyeX = 0.45, .eyeW = 1.04, .eyeH = 1.05, .tilt = -0.2, .iris = 1.08, .lid = 0, .sparkles = 2, .longLashes = false,
      .browY = 0.44, .browWidth = 0.05, .browArch = 0.05, .browIn = 0.22, .browOut = 0.64, .browDroop = 0.06,
      .nose = Nose::Dot, .mouthWidth = 0.85, .mouthY = 0.9, .lowerLip = false, .cheekTint = 0.12, .mole = false,
      .iris1 = Hex(0xA0643A), .iris2 = Hex(0x4A2814), .brow = {}}},
};
// clang-format on

Look LookOf(int index) {
  Look look = kLooks[index];
  look.face.brow = BrowOf(look.hairBase, look.hairShade, look.hairLine);
  return look;
}

Expression ExpressionOf(int pose) {
  Expression e;
  switch (pose) {
    case 1:
      e.eyes = Eyes::HappyClosed;
      e.mouth = Mouth::BigSmile;
      e.blush = 0.6;
      e.browRaise = 0.04;
      break;
    case 2:
      e.open = 1.12;
      e.iris = 0.78;
      e.browRaise = 0.1;
      e.mouth = Mouth::Open;
      break;
    case 3:
      e.open = 0.72;
      e.lookY = 0.03;
      e.browTilt = 1.0;
      e.mouth = Mouth::Pout;
      e.blush = 0.3;
      break;
    case 4:
      e.open = 0.82;
      e.lookY = 0.05;
      e.lookX = 0.02;
      e.browTilt = -1.0;
      e.mouth = Mouth::Frown;
      e.tear = true;
      break;
    case 5:
      e.open = 0.9;
      e.lookX = 0.07;
      e.browTilt = -0.6;
      e.mouth = Mouth::Wavy;
      e.blush = 1.6;
      break;
    case 6:
      e.eyes = Eyes::CalmClosed;
      e.mouth = Mouth::Calm;
      e.browRaise = -0.01;
      break;
    default:
      break;
  }
  return e;
}

void DrawBackHair(Canvas& c, const Frame& f, const Look& look, int width, int height) {
  const double u = f.u;
  const Vec lit{-0.05 * u, -0.1 * u};
  switch (look.hair) {
    case HairStyle::TwinTails: {
      for (int side : {-1, 1}) {
        auto p = [&](double x, double y) { return f(side * x, y); };
        const double reach = (width / 2.0 - 16) / u;
        Path tail = PathBuilder(p(0.75, -1.25))
                        .CubicTo(p(1.6, -1.75), p(reach + 0.2, -0.9), p(reach, 0.6))
                        .CubicTo(p(reach - 0.1, 1.8), p(reach - 0.7, 2.6), p(reach - 0.3, 3.9))
                        .CubicTo(p(reach - 1.0, 3.2), p(1.9, 2.2), p(1.75, 0.9))
                        .CubicTo(p(1.65, 0.1), p(1.3, -0.5), p(0.9, -0.7))
                        .Build();
        CelShape(c, tail, look.hairBase, look.hairShade, look.hairLine, kTail, {-side * 0.12 * u, -0.05 * u});
        // Strand lines give the tail its flow.
        for (double k : {0.35, 0.6}) {
          Path strand =
              PathBuilder(p(1.2 + k, -1.1 + 0.4 * k))
                  .CubicTo(p(reach - 0.2 - k * 0.8, -0.4), p(reach - 0.5 - k * 0.4, 1.3), p(reach - 0.6 - k * 0.4, 2.8))
                  .Build();
          c.Stroke(strand, kThin, 0.6, look.hairLine, false, kTail);
        }
        Path shine = PathBuilder(p(1.55, -1.3))
                         .CubicTo(p(reach - 0.5, -1.05), p(reach - 0.2, -0.2), p(reach - 0.25, 0.3))
                         .Build();
        c.Stroke(shine, 0.09 * u, 0.02 * u, look.hairLight, false, kTail);
      }
      break;
    }
    case HairStyle::LongStraight: {
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-1.0, -1.7), f(-1.6, -1.25), f(-1.62, -0.2))
                                .CubicTo(f(-1.75, 1.5), f(-2.15, 3.0), f(-2.3, 4.0))
                                .LineTo({f.hx - 2.3 * u, height + 6.0})
                                .LineTo({f.hx, height + 6.0})
                                .Build(),
                            f.hx);
      CelShape(c, back, look.hairShade, Mix(look.hairShade, look.hairLine, 0.4), look.hairLine, kBackHair, lit);
      break;
    }
    case HairStyle::Bob: {
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-1.1, -1.72), f(-1.68, -1.25), f(-1.66, -0.2))
                                .CubicTo(f(-1.64, 0.5), f(-1.7, 1.15), f(-1.4, 1.4))
                                .CubicTo(f(-0.9, 1.35), f(-0.6, 1.2), f(-0.4, 1.1))
                                .LineTo(f(0, 1.1))
                                .Build(),
                            f.hx);
      CelShape(c, back, look.hairShade, Mix(look.hairShade, look.hairLine, 0.3), look.hairLine, kBackHair, lit);
      break;
    }
    case HairStyle::Bun: {
      const Colour kPinGold = Hex(0xD8B25A);
      Path bun = Ellipse(f(0.08, -2.05), 0.8 * u, 0.62 * u, 64);
      CelShape(c, bun, look.hairBase, look.hairShade, look.hairLine, kBackHair, {-0.08 * u, -0.12 * u});
      for (double a : {-0.5, 0.0, 0.5}) {
        Path wrap =
            PathBuilder(f(-0.55, -2.05 + a * 0.6)).QuadTo(f(0.1, -2.35 + a * 0.5), f(0.7, -1.95 + a * 0.7)).Build();
        c.Stroke(wrap, kThin, 0.8, look.hairLine, false, kBackHair);
      }
      Path pin = PathBuilder(f(-0.95, -2.45)).LineTo(f(0.95, -1.75)).Build();
      c.Stroke(pin, 0.11 * u, look.hairLine);
      c.Stroke(pin, 0.06 * u, kPinGold);
      c.Fill(Ellipse(f(-0.95, -2.45), 0.09 * u, 0.09 * u), kPinGold, kTrim);
      c.Stroke(Ellipse(f(-0.95, -2.45), 0.09 * u, 0.09 * u), kThin, look.hairLine, true);
      // The hair swept up loosely from the nape, full over the ears, into the hood.
      Path back = Symmetric(PathBuilder(f(0, -1.72))
                                .CubicTo(f(-0.98, -1.74), f(-1.48, -1.25), f(-1.48, -0.3))
                                .CubicTo(f(-1.48, 0.5), f(-1.28, 1.2), f(-0.9, 1.6))
                                .LineTo(f(0, 1.6))
                                .Build(),
                            f.hx);
      CelShape(c, back, look.hairShade, Mix(look.hairShade, look.hairLine, 0.3), look.hairLine, kBackHair, lit);
      break;
    }
    case HairStyle::Ponytail: {
      Path tail = PathBuilder(f(0.6, -1.55))
                      .CubicTo(f(1.6, -2.0), f(2.55, -1.2), f(2.35, 0.4))
                      .CubicTo(f(2.25, 1.4), f(1.95, 2.1), f(2.2, 3.1))
                      .CubicTo(f(1.55, 2.5), f(1.45, 1.6), f(1.5, 0.6))
                      .CubicTo(f(1.55, -0.2), f(1.25, -0.75), f(0.8, -0.95))
                      .Build();
      CelShape(c, tail, look.hairBase, look.hairShade, look.hairLine, kTail, {-0.12 * u, -0.08 * u});
      Path strand = PathBuilder(f(1.3, -1.4)).CubicTo(f(2.0, -1.0), f(2.05, 0.6), f(1.95, 2.3)).Build();
      c.Stroke(strand, kThin, 0.6, look.hairLine, false, kTail);
      Path shine = PathBuilder(f(1.4, -1.55)).CubicTo(f(2.0, -1.35), f(2.2, -0.6), f(2.15, 0.0)).Build();
      c.Stroke(shine, 0.09 * u, 0.02 * u, look.hairLight, false, kTail);
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-0.9, -1.7), f(-1.3, -1.2), f(-1.25, -0.3))
                                .CubicTo(f(-1.2, 0.3), f(-1.1, 0.8), f(-0.9, 1.0))
                                .LineTo(f(0, 1.0))
                                .Build(),
                            f.hx);
      CelShape(c, back, look.hairShade, Mix(look.hairShade, look.hairLine, 0.3), look.hairLine, kBackHair, lit);
      break;
    }
  }
}

// The fringe: from the right temple to the left, alternating notch and tip.
struct Fringe {
  std::vector<Vec> zig;  // in units, right to left
  double sideX;          // how far the side locks reach out
  double sideY;          // and down
};

Fringe RawFringe(HairStyle style) {
  switch (style) {
    case HairStyle::TwinTails:
      return {{{0.95, -0.6},
               {0.85, -0.05},
               {0.62, -0.75},
               {0.42, -0.25},
               {0.2, -0.8},
               {0.02, -0.3},
               {-0.15, -0.85},
               {-0.38, -0.22},
               {-0.55, -0.75},
               {-0.82, -0.1},
               {-0.95, -0.6}},
              1.1,
              0.75};
    case HairStyle::LongStraight:
      return {{{0.95, -0.6},
               {0.8, -0.22},
               {0.6, -0.62},
               {0.38, -0.3},
               {0.18, -0.64},
               {0.0, -0.32},
               {-0.18, -0.64},
               {-0.38, -0.3},
               {-0.6, -0.62},
               {-0.8, -0.22},
               {-0.95, -0.6}},
              1.12,
              1.6};
    case HairStyle::Bob:
      return {{{0.95, -0.55},
               {0.82, -0.05},
               {0.6, -0.65},
               {0.35, -0.3},
               {0.12, -0.78},
               {-0.15, -0.32},
               {-0.35, -0.85},
               {-0.6, -0.28},
               {-0.72, -0.8},
               {-0.88, -0.2},
               {-0.95, -0.6}},
              1.22,
              1.1};
    case HairStyle::Bun:
      return {{{0.95, -0.55},
               {0.82, 0.1},
               {0.55, -0.7},
               {0.22, -0.5},
               {0.05, -0.95},
               {-0.12, -0.6},
               {-0.4, -0.85},
               {-0.7, -0.2},
               {-0.8, -0.7},
               {-0.9, 0.2},
               {-0.95, -0.55}},
              1.08,
              1.3};
    case HairStyle::Ponytail:
      return {{{0.95, -0.6},
               {0.8, -0.12},
               {0.58, -0.7},
               {0.4, -0.3},
               {0.2, -0.82},
               {0.0, -0.2},
               {-0.2, -0.78},
               {-0.42, -0.3},
               {-0.6, -0.72},
               {-0.82, -0.08},
               {-0.95, -0.6}},
              1.1,
              0.7};
  }
  return {};
}

// The fringe tips are kept above the brows so the expressions read; the
// outermost strands frame the temples and stay long.
Fringe FringeOf(HairStyle style) {
  Fringe fr = RawFringe(style);
  for (std::size_t i = 2; i + 2 < fr.zig.size(); ++i) {
    double& y = fr.zig[i].y;
    y = (i % 2) ? y * 0.45 - 0.36 : y * 0.85 - 0.08;
  }
  return fr;
}

Path FrontHairShape(const Frame& f, HairStyle style) {
  const Fringe fr = FringeOf(style);
  const double sx = fr.sideX, sy = fr.sideY;
  PathBuilder b(f(-sx + 0.05, sy));
  b.CubicTo(f(-sx - 0.08, 0.2), f(-1.2, -1.72), f(0, -1.76));
  b.CubicTo(f(1.2, -1.72), f(sx + 0.08, 0.2), f(sx - 0.05, sy));
  b.QuadTo(f(sx - 0.2, sy - 0.1), f(sx - 0.3, sy * 0.6));
  b.QuadTo(f(0.97, -0.1), fr.zig.empty() ? f(0.95, -0.6) : f(fr.zig[0].x, fr.zig[0].y));
  for (std::size_t i = 1; i < fr.zig.size(); ++i) {
    const Vec a = f(fr.zig[i - 1].x, fr.zig[i - 1].y), z = f(fr.zig[i].x, fr.zig[i].y);
    const bool down = fr.zig[i].y > fr.zig[i - 1].y;
    const Vec ctrl = down ? Vec{a.x + (z.x - a.x) * 0.2, a.y + (z.y - a.y) * 0.75}
                          : Vec{a.x + (z.x - a.x) * 0.75, a.y + (z.y - a.y) * 0.15};
    b.QuadTo(ctrl, z);
  }
  b.QuadTo(f(-0.97, -0.1), f(-sx + 0.3, sy * 0.6));
  b.QuadTo(f(-sx + 0.2, sy - 0.1), f(-sx + 0.05, sy));
  return b.Build();
}

void DrawFrontHair(Canvas& c, const Frame& f, const Look& look) {
  const double u = f.u;
  const Path hair = FrontHairShape(f, look.hair);
  // The fringe's shadow on the forehead.
  c.Fill(Shifted(hair, {0.03 * u, 0.12 * u}), kSkinShade, kFace, kFace);
  CelShape(c, hair, look.hairBase, look.hairShade, look.hairLine, kHair, {-0.04 * u, -0.13 * u});
  // The ring of light across the crown.
  Path ringTop = PathBuilder(f(-0.95, -1.0)).QuadTo(f(0, -1.55), f(0.95, -1.0)).Build();
  PathBuilder ringLow(f(0.95, -0.88));
  for (int k = 8; k >= 0; --k) {
    const double t = k / 8.0;
    const double xx = -0.95 + 1.9 * t;
    ringLow.LineTo(f(xx, -1.32 + 0.55 * (xx * xx) / 0.9 + (k % 2 ? 0.1 : 0.0)));
  }
  const Path ring = Join(ringTop, ringLow.Build());
  c.Fill(ring, look.hairLight, kHair, kHair);
  // Strand lines down the fringe.
  const Fringe fr = FringeOf(look.hair);
  for (std::size_t i = 1; i + 1 < fr.zig.size(); i += 2) {
    const Vec tip = f(fr.zig[i].x, fr.zig[i].y);
    const Vec root = f(fr.zig[i].x * 0.8, -1.25);
    c.Stroke(PathBuilder(root).QuadTo(Lerp(root, tip, 0.5) + Vec{0.05 * u, 0}, tip - Vec{0, 0.12 * u}).Build(), 0.6,
             kThin, look.hairLine, false, kHair);
  }

  switch (look.hair) {
    case HairStyle::TwinTails:
      for (int side : {-1, 1}) {
        Path tie = Ellipse(f(side * 1.05, -1.2), 0.2 * u, 0.2 * u, 32);
        c.Fill(tie, Hex(0xE8404A), kTrim);
        c.Fill(Ellipse(f(side * 1.02, -1.25), 0.1 * u, 0.1 * u), Hex(0xFF7A80), kTrim, kTrim);
        c.Stroke(tie, kThin, Hex(0x6A1018), true);
      }
      c.Stroke(PathBuilder(f(0.1, -1.74)).QuadTo(f(0.3, -2.05), f(0.55, -1.95)).Build(), 0.06 * u, 0.02 * u,
               look.hairLine);
      break;
    case HairStyle::LongStraight:
      // Locks in front of the shoulders, down the chest.
      for (int side : {-1, 1}) {
        Path lock = PathBuilder(f(side * 1.1, 0.4))
                        .CubicTo(f(side * 1.22, 1.5), f(side * 1.3, 2.8), f(side * 1.4, 4.6))
                        .LineTo(f(side * 1.2, 4.3))
                        .LineTo(f(side * 1.05, 4.7))
                        .CubicTo(f(side * 0.95, 3.0), f(side * 0.85, 1.6), f(side * 0.85, 0.6))
                        .Build();
        CelShape(c, lock, look.hairBase, look.hairShade, look.hairLine, kHair, {-side * 0.05 * u, -0.1 * u});
      }
      break;
    case HairStyle::Bob: {
      // The side clip, two crossed pins and a star.
      const Vec clip = f(-0.78, -0.95);
      for (double a : {-0.6, 0.5}) {
        Path pin = {clip + Vec{-0.3 * u, -0.3 * u * a}, clip + Vec{0.3 * u, 0.3 * u * a}};
        c.Stroke(pin, 0.12 * u, Hex(0x6A1018));
        c.Stroke(pin, 0.07 * u, Hex(0xFFD23C));
      }
      Path star;
      for (int k = 0; k < 10; ++k) {
        const double r = (k % 2 ? 0.09 : 0.2) * u, a = -M_PI / 2 + k * M_PI / 5;
        star.push_back(clip + Vec{r * std::cos(a), r * std::sin(a)});
      }
      c.Fill(star, Hex(0xFF5A6A), kTrim);
      c.Stroke(star, kThin, Hex(0x6A1018), true);
      break;
    }
    case HairStyle::Bun:
      for (int side : {-1, 1}) {
        Path lock = PathBuilder(f(side * 1.0, -0.2))
                        .CubicTo(f(side * 1.05, 0.5), f(side * 0.95, 1.0), f(side * 1.02, 1.45))
                        .CubicTo(f(side * 0.9, 1.0), f(side * 0.82, 0.4), f(side * 0.86, -0.2))
                        .Build();
        CelShape(c, lock, look.hairBase, look.hairShade, look.hairLine, kHair, {-side * 0.04 * u, -0.1 * u}, kThin);
      }
      break;
    case HairStyle::Ponytail:
      c.Stroke(PathBuilder(f(-0.05, -1.74)).CubicTo(f(-0.1, -2.1), f(0.3, -2.05), f(0.35, -1.85)).Build(), 0.07 * u,
               0.02 * u, look.hairLine);
      {
        Path tie = Ellipse(f(0.95, -1.35), 0.17 * u, 0.22 * u, 32);
        c.Fill(tie, Hex(0x4AB8E8), kTrim);
        c.Fill(Ellipse(f(0.92, -1.42), 0.08 * u, 0.1 * u), Hex(0xA8E4FF), kTrim, kTrim);
        c.Stroke(tie, kThin, Hex(0x1A4A6A), true);
      }
      break;
  }
}

void DrawGlasses(Canvas& c, const Frame& f) {
  const double u = f.u;
  for (int side : {-1, 1}) {
    const Vec centre = f(side * 0.46, 0.08);
    Path lens;
    for (int k = 0; k < 48; ++k) {
      const double a = 2 * M_PI * k / 48;
      const double cs = std::cos(a), sn = std::sin(a);
      // A soft rectangle: a superellipse.
      lens.push_back(centre + Vec{0.36 * u * std::copysign(std::pow(std::abs(cs), 0.6), cs),
                                  0.27 * u * std::copysign(std::pow(std::abs(sn), 0.6), sn)});
    }
    c.Stroke(lens, 1.8, Hex(0x3A3050), true);
    Path glint = {centre + Vec{-0.2 * u, -0.12 * u}, centre + Vec{-0.08 * u, -0.22 * u}};
    c.Stroke(glint, 0.035 * u, Hex(0xF4F8FF), false, kFace);
    c.Stroke(Path{f(side * 0.82, 0.02), f(side * 1.02, -0.02)}, 1.6, Hex(0x3A3050));
  }
  c.Stroke(PathBuilder(f(-0.1, 0.02)).QuadTo(f(0, -0.04), f(0.1, 0.02)).Build(), 1.6, Hex(0x3A3050));
}

}  // namespace

const std::array<CharacterSheet, 5>& Characters() {
  static const std::array<CharacterSheet, 5> kSheets = {{
      {"Tu", "picTu_M", 384, 433, {0, 1, 2, 3, 4, 5}, 1.2},
      {"Ko", "picKo_m", 321, 426, {0, 1, 2, 3, 4, 5, 6}, 1.6},
      {"Ma", "picMa_m", 315, 406, {0, 1, 2, 3, 4, 5}, 1.5},
      {"Ao", "picAo_M", 292, 460, {0, 1, 2, 3, 5, 6}, 0.7},
      {"Sa", "picSa_M", 334, 419, {0, 1, 2, 3, 4, 5}, 2.0},
  }};
  return kSheets;
}

PixelRect FaceRect(int index) {
  const CharacterSheet& sheet = Characters()[static_cast<std::size_t>(index)];
  const Look look = LookOf(index);
  const double hx = sheet.width / 2.0;
  return {static_cast<int>(hx - kFaceHalfWidth * look.u), static_cast<int>(look.eyeLine + kFaceTop * look.u),
          static_cast<int>(hx + kFaceHalfWidth * look.u) + 1,
          static_cast<int>(look.eyeLine + kFaceBottom * look.u) + 1};
}

void DrawCharacter(Canvas& canvas, int index, int pose) {
  const CharacterSheet& sheet = Characters()[static_cast<std::size_t>(index)];
  const Look look = LookOf(index);
  const Expression e = ExpressionOf(pose);
  const Frame f{sheet.width / 2.0, look.eyeLine, look.u};
  DrawBackHair(canvas, f, look, sheet.width, sheet.height);
  DrawBody(canvas, f, look.body, {look.face.chin}, sheet.height);
  DrawFace(canvas, f, look.face, e);
  DrawFrontHair(canvas, f, look);
  DrawBrows(canvas, f, look.face, e);
  if (look.hair == HairStyle::LongStraight) DrawGlasses(canvas, f);
}

}  // namespace velmora::sprite_gen
