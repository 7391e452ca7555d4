#include "hair.h"

#include <cmath>
#include <vector>

namespace velmora::sprite_gen {

namespace {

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

}  // namespace

void DrawBackHair(Canvas& c, const Frame& f, const HairLook& look, int width, int height) {
  const double u = f.u;
  const Vec lit{-0.05 * u, -0.1 * u};
  switch (look.style) {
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
        CelShape(c, tail, look.base, look.shade, look.line, kTail, {-side * 0.12 * u, -0.05 * u});
        // Strand lines give the tail its flow.
        for (double k : {0.35, 0.6}) {
          Path strand =
              PathBuilder(p(1.2 + k, -1.1 + 0.4 * k))
                  .CubicTo(p(reach - 0.2 - k * 0.8, -0.4), p(reach - 0.5 - k * 0.4, 1.3), p(reach - 0.6 - k * 0.4, 2.8))
                  .Build();
          c.Stroke(strand, kThin, 0.6, look.line, false, kTail);
        }
        Path shine = PathBuilder(p(1.55, -1.3))
                         .CubicTo(p(reach - 0.5, -1.05), p(reach - 0.2, -0.2), p(reach - 0.25, 0.3))
                         .Build();
        c.Stroke(shine, 0.09 * u, 0.02 * u, look.light, false, kTail);
      }
      break;
    }
    case HairStyle::LongStraight: {
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-1.0, -1.7), f(-1.66, -1.25), f(-1.7, -0.2))
                                .CubicTo(f(-1.85, 1.5), f(-2.4, 3.0), f(-2.6, 4.0))
                                .LineTo({f.hx - 2.6 * u, height + 6.0})
                                .LineTo({f.hx, height + 6.0})
                                .Build(),
                            f.hx);
      CelShape(c, back, look.shade, Mix(look.shade, look.line, 0.4), look.line, kBackHair, lit);
      break;
    }
    case HairStyle::Bob: {
      // A soft bob, fullest at the cheeks, its ends cut in layers that
      // flick out, so that it reads as hair rather than a cap.
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-1.0, -1.72), f(-1.5, -1.3), f(-1.56, -0.4))
                                .CubicTo(f(-1.6, 0.3), f(-1.62, 0.85), f(-1.82, 1.3))
                                .LineTo(f(-1.5, 1.2))
                                .LineTo(f(-1.42, 1.46))
                                .LineTo(f(-1.2, 1.22))
                                .LineTo(f(-1.02, 1.4))
                                .LineTo(f(-0.82, 1.16))
                                .LineTo(f(0, 1.16))
                                .Build(),
                            f.hx);
      CelShape(c, back, look.base, look.shade, look.line, kBackHair, {0.1 * u, -0.05 * u});
      for (int side : {-1, 1}) {
        for (double k : {0.0, 0.22, 0.44}) {
          Path strand = PathBuilder(f(side * (1.05 + k * 0.3), -0.9 + k))
                            .CubicTo(f(side * (1.4 + k * 0.1), -0.2 + k), f(side * (1.42 + k * 0.1), 0.6 + k * 0.3),
                                     f(side * (1.6 - k * 0.4), 1.2 + k * 0.15))
                            .Build();
          c.Stroke(strand, kThin, 0.6, look.line, false, kBackHair);
        }
        Path shine = PathBuilder(f(side * 1.3, -0.7))
                         .CubicTo(f(side * 1.48, -0.2), f(side * 1.5, 0.3), f(side * 1.5, 0.6))
                         .Build();
        c.Stroke(shine, 0.08 * u, 0.02 * u, look.light, false, kBackHair);
      }
      break;
    }
    case HairStyle::Bun: {
      // Long hair: the upper part gathered into a small bun high on the back
      // of the head with a pin through it, the rest falling loose behind her
      // shoulders.
      Path fall = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-0.95, -1.72), f(-1.45, -1.25), f(-1.6, -0.35))
                                .CubicTo(f(-1.8, 0.4), f(-2.1, 1.2), f(-2.3, 1.9))
                                .LineTo(f(-2.3, 3.4))
                                .LineTo(f(0, 3.4))
                                .Build(),
                            f.hx);
      CelShape(c, fall, look.shade, Mix(look.shade, look.line, 0.3), look.line, kBackHair, lit);
      for (int side : {-1, 1}) {
        for (double k : {0.0, 0.3, 0.6}) {
          Path strand =
              PathBuilder(f(side * (1.3 + k * 0.2), -0.6 + k * 0.4))
                  .CubicTo(f(side * (1.6 + k * 0.2), 0.3 + k * 0.3), f(side * (1.8 + k * 0.15), 1.0 + k * 0.3),
                           f(side * (2.05 + k * 0.1), 1.9 + k * 0.2))
                  .Build();
          c.Stroke(strand, kThin, 0.6, look.line, false, kBackHair);
        }
      }
      // The bun sits high at the side, clear of the picture's top edge.
      const Colour kPinGold = Hex(0xD8B25A);
      const double bx = 1.22, by = -1.22;
      Path bun = Ellipse(f(bx, by), 0.5 * u, 0.46 * u, 64);
      CelShape(c, bun, look.base, look.shade, look.line, kTail, {-0.06 * u, -0.1 * u});
      for (double a2 : {-0.4, 0.1}) {
        Path wrap = PathBuilder(f(bx - 0.4, by + a2 * 0.5))
                        .QuadTo(f(bx + 0.05, by - 0.24 + a2 * 0.4), f(bx + 0.42, by + 0.06 + a2 * 0.6))
                        .Build();
        c.Stroke(wrap, kThin, 0.8, look.line, false, kTail);
      }
      const Vec head = f(bx - 0.56, by - 0.34);
      Path pin = PathBuilder(head).LineTo(f(bx + 0.64, by + 0.3)).Build();
      c.Stroke(pin, 0.1 * u, look.line);
      c.Stroke(pin, 0.055 * u, kPinGold);
      c.Fill(Ellipse(head, 0.08 * u, 0.08 * u), kPinGold, kTrim);
      c.Stroke(Ellipse(head, 0.08 * u, 0.08 * u), kThin, look.line, true);
      break;
    }
    case HairStyle::Ponytail: {
      Path tail = PathBuilder(f(0.6, -1.55))
                      .CubicTo(f(1.6, -2.0), f(2.55, -1.2), f(2.35, 0.4))
                      .CubicTo(f(2.25, 1.4), f(1.95, 2.1), f(2.2, 3.1))
                      .CubicTo(f(1.55, 2.5), f(1.45, 1.6), f(1.5, 0.6))
                      .CubicTo(f(1.55, -0.2), f(1.25, -0.75), f(0.8, -0.95))
                      .Build();
      CelShape(c, tail, look.base, look.shade, look.line, kTail, {-0.12 * u, -0.08 * u});
      Path strand = PathBuilder(f(1.3, -1.4)).CubicTo(f(2.0, -1.0), f(2.05, 0.6), f(1.95, 2.3)).Build();
      c.Stroke(strand, kThin, 0.6, look.line, false, kTail);
      Path shine = PathBuilder(f(1.4, -1.55)).CubicTo(f(2.0, -1.35), f(2.2, -0.6), f(2.15, 0.0)).Build();
      c.Stroke(shine, 0.09 * u, 0.02 * u, look.light, false, kTail);
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-0.9, -1.7), f(-1.3, -1.2), f(-1.25, -0.3))
                                .CubicTo(f(-1.2, 0.3), f(-1.1, 0.8), f(-0.9, 1.0))
                                .LineTo(f(0, 1.0))
                                .Build(),
                            f.hx);
      CelShape(c, back, look.shade, Mix(look.shade, look.line, 0.3), look.line, kBackHair, lit);
      break;
    }
  }
}

void DrawFrontHair(Canvas& c, const Frame& f, const HairLook& look) {
  const double u = f.u;
  const Path hair = FrontHairShape(f, look.style);
  // The fringe's shadow on the forehead.
  c.Fill(Shifted(hair, {0.03 * u, 0.12 * u}), kSkinShade, kFace, kFace);
  CelShape(c, hair, look.base, look.shade, look.line, kHair, {-0.04 * u, -0.13 * u});
  // The ring of light across the crown.
  Path ringTop = PathBuilder(f(-0.95, -1.0)).QuadTo(f(0, -1.55), f(0.95, -1.0)).Build();
  PathBuilder ringLow(f(0.95, -0.88));
  for (int k = 8; k >= 0; --k) {
    const double t = k / 8.0;
    const double xx = -0.95 + 1.9 * t;
    ringLow.LineTo(f(xx, -1.32 + 0.55 * (xx * xx) / 0.9 + (k % 2 ? 0.1 : 0.0)));
  }
  const Path ring = Join(ringTop, ringLow.Build());
  c.Fill(ring, look.light, kHair, kHair);
  // Strand lines down the fringe.
  const Fringe fr = FringeOf(look.style);
  for (std::size_t i = 1; i + 1 < fr.zig.size(); i += 2) {
    const Vec tip = f(fr.zig[i].x, fr.zig[i].y);
    const Vec root = f(fr.zig[i].x * 0.8, -1.25);
    c.Stroke(PathBuilder(root).QuadTo(Lerp(root, tip, 0.5) + Vec{0.05 * u, 0}, tip - Vec{0, 0.12 * u}).Build(), 0.6,
             kThin, look.line, false, kHair);
  }

  switch (look.style) {
    case HairStyle::TwinTails:
      for (int side : {-1, 1}) {
        Path tie = Ellipse(f(side * 1.05, -1.2), 0.2 * u, 0.2 * u, 32);
        c.Fill(tie, Hex(0xE8404A), kTrim);
        c.Fill(Ellipse(f(side * 1.02, -1.25), 0.1 * u, 0.1 * u), Hex(0xFF7A80), kTrim, kTrim);
        c.Stroke(tie, kThin, Hex(0x6A1018), true);
      }
      c.Stroke(PathBuilder(f(0.1, -1.74)).QuadTo(f(0.3, -1.95), f(0.55, -1.86)).Build(), 0.06 * u, 0.02 * u, look.line);
      break;
    case HairStyle::LongStraight:
      // Locks in front of the shoulders, down the chest: narrow, lit down
      // their length and parting into points at the ends.
      for (int side : {-1, 1}) {
        Path lock = PathBuilder(f(side * 1.12, 0.4))
                        .CubicTo(f(side * 1.24, 1.4), f(side * 1.18, 2.4), f(side * 1.3, 3.5))
                        .LineTo(f(side * 1.16, 3.3))
                        .LineTo(f(side * 1.12, 3.75))
                        .LineTo(f(side * 1.02, 3.4))
                        .LineTo(f(side * 0.94, 3.6))
                        .CubicTo(f(side * 0.94, 2.6), f(side * 0.9, 1.5), f(side * 0.88, 0.6))
                        .Build();
        CelShape(c, lock, look.base, look.shade, look.line, kHair, {-side * 0.05 * u, -0.1 * u});
        Path shine = PathBuilder(f(side * 1.06, 0.9))
                         .CubicTo(f(side * 1.12, 1.6), f(side * 1.08, 2.2), f(side * 1.14, 2.8))
                         .Build();
        c.Stroke(shine, 0.06 * u, 0.015 * u, look.light, false, kHair);
        c.Stroke(PathBuilder(f(side * 1.0, 1.0))
                     .CubicTo(f(side * 1.04, 2.0), f(side * 1.0, 2.8), f(side * 1.04, 3.4))
                     .Build(),
                 kThin, 0.6, look.line, false, kHair);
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
        CelShape(c, lock, look.base, look.shade, look.line, kHair, {-side * 0.04 * u, -0.1 * u}, kThin);
      }
      break;
    case HairStyle::Ponytail:
      c.Stroke(PathBuilder(f(-0.05, -1.74)).CubicTo(f(-0.1, -1.98), f(0.3, -1.95), f(0.35, -1.8)).Build(), 0.07 * u,
               0.02 * u, look.line);
      {
        Path tie = Ellipse(f(0.95, -1.35), 0.17 * u, 0.22 * u, 32);
        c.Fill(tie, Hex(0x4AB8E8), kTrim);
        c.Fill(Ellipse(f(0.92, -1.42), 0.08 * u, 0.1 * u), Hex(0xA8E4FF), kTrim, kTrim);
        c.Stroke(tie, kThin, Hex(0x1A4A6A), true);
      }
      break;
  }
}

}  // namespace velmora::sprite_gen
