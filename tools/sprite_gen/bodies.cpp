#include "bodies.h"

#include <algorithm>

namespace velmora::sprite_gen {

namespace {

// The landmarks of the upper body, in pixels.
struct Torso {
  double x, u;
  double neckY;   // where the slope of the shoulders leaves the neck
  double sh;      // the top of the shoulders
  double s, b;    // half widths at the shoulders and at the bottom
  double bottom;  // a little below the bitmap, so that no edge shows there

  // A point `out` pixels from the midline towards `side` (-1 left, 1 right).
  Vec P(int side, double out, double y) const { return {x + side * out, y}; }
  Vec ShoulderTop(int side) const { return P(side, s - 0.48 * u, sh); }
  Vec Deltoid(int side) const { return P(side, s + 0.06 * u, sh + 0.85 * u); }
  Vec Armpit(int side) const { return P(side, s - 0.68 * u, sh + 1.25 * u); }
  // How far out the inside of the arm lies at height y.
  double InnerOut(double y) const {
    const double t = std::clamp((y - (sh + 1.25 * u)) / (bottom - (sh + 1.25 * u)), 0.0, 1.0);
    return (s - 0.69 * u) + (b - s - 0.11 * u) * t;
  }
};

Torso TorsoOf(const Frame& f, const BodyLook& look, int height) {
  return {f.hx,        f.u, f.ey + 1.5 * f.u, f.ey + look.shoulderDrop * f.u, look.shoulderHalf, look.bottomHalf,
          height + 6.0};
}

// From the top of the shoulder over its cap and down the outside of the arm,
// which hangs a little away from the hip.
void OuterArm(PathBuilder& b, const Torso& t, int side) {
  const double u = t.u;
  b.CubicTo(t.P(side, t.s - 0.1 * u, t.sh + 0.03 * u), t.P(side, t.s + 0.07 * u, t.sh + 0.32 * u), t.Deltoid(side));
  b.CubicTo(t.P(side, t.s + 0.05 * u, t.sh + 1.8 * u), t.P(side, t.b, t.bottom - 1.2 * u), t.P(side, t.b, t.bottom));
}

Path Silhouette(const Torso& t) {
  const double u = t.u;
  PathBuilder b({t.x, t.neckY});
  b.LineTo(t.P(-1, 0.38 * u, t.neckY));
  // The slope from the neck: hollow at first, rounding over the top of the shoulder.
  b.CubicTo(t.P(-1, 0.62 * u, t.neckY + 0.18 * u), t.P(-1, t.s - 1.0 * u, t.sh - 0.08 * u), t.ShoulderTop(-1));
  OuterArm(b, t, -1);
  b.LineTo({t.x, t.bottom});
  return Symmetric(b.Build(), t.x);
}

Path InnerArm(const Torso& t, int side) {
  const double u = t.u;
  return PathBuilder(t.Armpit(side))
      .CubicTo(t.P(side, t.s - 0.7 * u, t.sh + 2.1 * u), t.P(side, t.b - 0.82 * u, t.bottom - 1.0 * u),
               t.P(side, t.b - 0.8 * u, t.bottom))
      .Build();
}

Path Arm(const Torso& t, int side) {
  const double u = t.u;
  PathBuilder b(t.ShoulderTop(side));
  OuterArm(b, t, side);
  b.LineTo(t.P(side, t.b - 0.8 * u, t.bottom));
  b.CubicTo(t.P(side, t.b - 0.82 * u, t.bottom - 1.0 * u), t.P(side, t.s - 0.7 * u, t.sh + 2.1 * u), t.Armpit(side));
  // The seam at the front of the shoulder.
  b.CubicTo(t.P(side, t.s - 0.72 * u, t.sh + 0.7 * u), t.P(side, t.s - 0.62 * u, t.sh + 0.2 * u), t.ShoulderTop(side));
  return b.Build();
}

// A crease: a curved stroke that thins out towards its end.
void Fold(Canvas& c, Vec a, Vec ctrl, Vec z, Colour colour, std::uint8_t within, double width = 1.8) {
  c.Stroke(PathBuilder(a).QuadTo(ctrl, z).Build(), width, 0.4, colour, false, within);
}

// A crease in the cloth: its shadow line, with the lit ridge beside it.
void Crease(Canvas& c, Vec a, Vec ctrl, Vec z, const BodyLook& look, std::uint8_t within, double width = 1.8) {
  const Vec ridge{0.8, 1.3};
  Fold(c, a + ridge, ctrl + ridge, z + ridge, Mix(look.cloth, kWhite, 0.16), within, width * 0.8);
  Fold(c, a, ctrl, z, Mix(look.clothShade, look.clothLine, 0.45), within, width);
}

void DrawTorsoAndArms(Canvas& c, const Torso& t, const BodyLook& look) {
  const double u = t.u, s = t.s, sh = t.sh;
  const Path body = Silhouette(t);
  c.Fill(body, look.cloth, kBody);
  c.Stroke(body, kLine, look.clothLine, true);
  for (int side : {-1, 1}) {
    // The arm's shadow on the chest, and the cloth pulled from the armpit.
    c.Stroke(Shifted(InnerArm(t, side), {-side * 0.1 * u, 0}), 0.04 * u, 0.26 * u, look.clothShade, false, kBody);
    const Vec a = t.Armpit(side);
    Crease(c, a + Vec{-side * 0.1 * u, 0.12 * u}, t.P(side, s - 1.05 * u, sh + 1.5 * u),
           t.P(side, s - 1.5 * u, sh + 1.45 * u), look, kBody);
    Crease(c, a + Vec{-side * 0.12 * u, 0.5 * u}, t.P(side, s - 1.0 * u, sh + 1.9 * u),
           t.P(side, s - 1.3 * u, sh + 2.05 * u), look, kBody, 1.4);
    // Towards the waist the cloth falls in long folds.
    Crease(c, t.P(side, 1.0 * u, t.bottom - 1.4 * u), t.P(side, 1.08 * u, t.bottom - 0.7 * u),
           t.P(side, 0.95 * u, t.bottom), look, kBody);
  }
  for (int side : {-1, 1}) {
    const Path arm = Arm(t, side);
    c.Fill(arm, look.clothShade, kSleeve);
    // Lit on the outside, in shade towards the body: the arm reads round.
    c.Fill(Shifted(arm, {side * 0.14 * u, -0.03 * u}), look.cloth, kSleeve, kSleeve);
    c.Stroke(arm, kLine, look.clothLine, true);
    // Creases from the armpit up across the sleeve, and where the elbow bends.
    Crease(c, t.P(side, s - 0.64 * u, sh + 1.08 * u), t.P(side, s - 0.45 * u, sh + 0.98 * u),
           t.P(side, s - 0.26 * u, sh + 0.68 * u), look, kSleeve);
    for (double k : {0.0, 0.4}) {
      const double y = sh + (2.75 + k) * u;
      const double in = t.InnerOut(y);
      Crease(c, t.P(side, in + 0.02 * u, y), t.P(side, in + 0.25 * u, y + 0.02 * u),
             t.P(side, in + (0.5 - 0.12 * k) * u, y + 0.16 * u), look, kSleeve, 1.6);
    }
  }
}

void DrawNeck(Canvas& c, const Frame& f, const Neckline& neck) {
  Path shape =
      PathBuilder(f(-0.36, 0.7)).LineTo(f(-0.38, 1.9)).QuadTo(f(0, 2.05), f(0.38, 1.9)).LineTo(f(0.36, 0.7)).Build();
  c.Fill(shape, kSkin, kNeck);
  c.Stroke(Path{f(-0.36, 0.7), f(-0.38, 1.88)}, kThin, kSkinLine);
  c.Stroke(Path{f(0.36, 0.7), f(0.38, 1.88)}, kThin, kSkinLine);
  Path chinShadow = PathBuilder(f(-0.5, 0.9))
                        .QuadTo(f(0, neck.chin + 0.37), f(0.5, 0.9))
                        .LineTo(f(0.5, 0.6))
                        .LineTo(f(-0.5, 0.6))
                        .Build();
  c.Fill(chinShadow, kSkinShade, kNeck, kNeck);
}

void DrawSportsJacket(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // An open collar over a white shirt, white stripes down the sleeves, a zip.
  const double u = f.u, s = t.s, sh = t.sh;
  Path shirt =
      PathBuilder(f(-0.45, 1.8)).LineTo(f(0, 3.2)).LineTo(f(0.45, 1.8)).QuadTo(f(0, 2.05), f(-0.45, 1.8)).Build();
  c.Fill(shirt, kWhite, kCloth, kBody);
  c.Stroke(shirt, kThin, look.clothLine, true);
  for (int side : {-1, 1}) {
    Path collar = PathBuilder(f(side * 0.42, 1.55))
                      .LineTo(f(side * 0.9, 1.95))
                      .LineTo(f(side * 0.25, 3.05))
                      .LineTo(f(side * 0.02, 3.25))
                      .LineTo(f(side * 0.45, 2.1))
                      .Build();
    c.Fill(collar, look.cloth, kCloth2);
    c.Fill(Shifted(collar, {side * 0.06 * u, 0.08 * u}), look.clothShade, kCloth2, kCloth2);
    c.Stroke(collar, kThin, look.clothLine, true);
    Path stripe = PathBuilder(t.P(side, s - 0.5 * u, sh + 0.05 * u))
                      .CubicTo(t.P(side, s - 0.15 * u, sh + 0.1 * u), t.P(side, s - 0.1 * u, sh + 0.8 * u),
                               t.P(side, s - 0.14 * u, sh + 1.5 * u))
                      .CubicTo(t.P(side, s - 0.16 * u, sh + 2.3 * u), t.P(side, t.b - 0.26 * u, t.bottom - 1.0 * u),
                               t.P(side, t.b - 0.26 * u, t.bottom))
                      .Build();
    c.Stroke(stripe, 0.2 * u, 0.24 * u, look.clothLine, false, kSleeve);
    c.Stroke(stripe, 0.13 * u, 0.17 * u, kWhite, false, kSleeve);
  }
  Path zip = PathBuilder(f(0.03, 3.25)).LineTo({f.hx + 0.05 * u, t.bottom}).Build();
  c.Stroke(zip, 0.12 * u, look.clothLine);
  c.Stroke(zip, 0.05 * u, Hex(0xD8DCE6));
  c.Fill(Ellipse(f(0.05, 3.45), 0.07 * u, 0.11 * u), Hex(0xE8E8EE), kTrim);
  c.Stroke(Ellipse(f(0.05, 3.45), 0.07 * u, 0.11 * u), kThin, look.clothLine, true);
}

void DrawUniform(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // A buttoned blazer, a white collar, a tie and the class representative's armband.
  const double u = f.u, s = t.s, sh = t.sh;
  Path shirt =
      PathBuilder(f(-0.42, 1.75)).LineTo(f(0, 3.0)).LineTo(f(0.42, 1.75)).QuadTo(f(0, 1.95), f(-0.42, 1.75)).Build();
  c.Fill(shirt, kWhite, kCloth, kBody);
  c.Stroke(shirt, kThin, look.clothLine, true);
  for (int side : {-1, 1}) {
    Path collar = PathBuilder(f(side * 0.38, 1.6)).LineTo(f(side * 0.62, 2.2)).LineTo(f(side * 0.08, 2.2)).Build();
    c.Fill(collar, kWhite, kCloth2);
    c.Fill(Shifted(collar, {side * 0.05 * u, 0.08 * u}), Hex(0xD6DCEA), kCloth2, kCloth2);
    c.Stroke(collar, kThin, look.clothLine, true);
    c.Stroke(PathBuilder(f(side * 0.62, 1.85)).LineTo(f(side * 0.05, 3.05)).Build(), kThin, look.clothLine);
  }
  // The armband goes round the left sleeve, following its slope.
  const double y0 = sh + 1.4 * u, y1 = sh + 1.92 * u;
  Path band = {t.P(-1, s + 0.2 * u, y0 - 0.06 * u), t.P(-1, t.InnerOut(y0) - 0.05 * u, y0 + 0.1 * u),
               t.P(-1, t.InnerOut(y1) - 0.05 * u, y1 + 0.1 * u), t.P(-1, s + 0.2 * u, y1 - 0.06 * u)};
  c.Fill(band, Hex(0xD8303A), kTrim, kSleeve);
  c.Stroke(Path{t.P(-1, s - 0.05 * u, y0 + 0.2 * u), t.P(-1, t.InnerOut(y0) + 0.1 * u, y0 + 0.32 * u)}, 0.07 * u,
           Hex(0xFFE38A), false, kTrim);
  Path tie = PathBuilder(f(-0.1, 2.0))
                 .LineTo(f(0.1, 2.0))
                 .LineTo(f(0.16, 2.9))
                 .LineTo(f(0, 3.1))
                 .LineTo(f(-0.16, 2.9))
                 .Build();
  c.Fill(tie, look.accent, kTrim);
  c.Fill(Shifted(tie, {0.06 * u, 0}), Mix(look.accent, look.clothLine, 0.35), kTrim, kTrim);
  c.Stroke(tie, kThin, look.clothLine, true);
  for (double by : {3.45, 4.05}) {
    c.Fill(Ellipse(f(0.12, by), 0.07 * u, 0.07 * u), Hex(0xD8C070), kTrim);
    c.Stroke(Ellipse(f(0.12, by), 0.07 * u, 0.07 * u), kThin, look.clothLine, true);
  }
  c.Stroke(Path{f(0, 3.05), {f.hx - 0.02 * u, t.bottom}}, kThin, look.clothLine);
}

void DrawBlazer(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // An open blazer over a beige vest, a big red ribbon at the collar.
  const double u = f.u, x = f.hx;
  Path vestShape = {f(-0.5, 1.75), {x - 0.8 * u, t.bottom}, {x + 0.8 * u, t.bottom}, f(0.5, 1.75)};
  c.Fill(vestShape, Hex(0xE8D6B0), kCloth, kBody);
  c.Fill(Shifted(vestShape, {0.2 * u, 0}), Hex(0xCDB68C), kCloth, kCloth);
  Fold(c, f(-0.3, 4.2), f(-0.38, 4.8), f(-0.32, 5.4), Hex(0xB8A07A), kCloth, 1.4);
  Fold(c, f(0.35, 4.4), f(0.42, 5.0), f(0.36, 5.6), Hex(0xB8A07A), kCloth, 1.4);
  Path shirt =
      PathBuilder(f(-0.42, 1.75)).LineTo(f(0, 2.6)).LineTo(f(0.42, 1.75)).QuadTo(f(0, 1.95), f(-0.42, 1.75)).Build();
  c.Fill(shirt, kWhite, kCloth2, kBody);
  c.Fill(shirt, kWhite, kCloth2, kCloth);
  c.Stroke(shirt, kThin, look.clothLine, true);
  for (int side : {-1, 1}) {
    c.Stroke(PathBuilder(f(side * 0.5, 1.75)).LineTo({x + side * 0.8 * u, t.bottom}).Build(), kLine, look.clothLine);
    c.Stroke(PathBuilder(f(side * 0.52, 1.8)).LineTo(f(side * 1.05, 2.2)).LineTo(f(side * 0.72, 3.4)).Build(), kThin,
             look.clothLine);
    Path loop = PathBuilder(f(0, 2.2))
                    .CubicTo(f(side * 0.3, 1.85), f(side * 0.62, 1.95), f(side * 0.6, 2.25))
                    .CubicTo(f(side * 0.58, 2.5), f(side * 0.3, 2.5), f(0, 2.25))
                    .Build();
    c.Fill(loop, look.accent, kTrim);
    c.Fill(Shifted(loop, {0, -0.08 * u}), Hex(0xF25866), kTrim, kTrim);
    c.Stroke(loop, kThin, Hex(0x6A1018), true);
    Path tailEnd = PathBuilder(f(side * 0.05, 2.25))
                       .LineTo(f(side * 0.32, 2.95))
                       .LineTo(f(side * 0.18, 2.9))
                       .LineTo(f(side * 0.12, 3.0))
                       .LineTo(f(0, 2.3))
                       .Build();
    c.Fill(tailEnd, look.accent, kTrim);
    c.Stroke(tailEnd, kThin, Hex(0x6A1018), true);
  }
  c.Fill(Ellipse(f(0, 2.24), 0.1 * u, 0.09 * u), Hex(0xC8283A), kTrim);
  c.Stroke(Ellipse(f(0, 2.24), 0.1 * u, 0.09 * u), kThin, Hex(0x6A1018), true);
  // The school crest on the breast pocket.
  c.Fill(Ellipse(f(-1.05, 3.35), 0.16 * u, 0.18 * u), Hex(0xE8C86A), kTrim, kBody);
}

void DrawCoat(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // A long wool travelling coat, double-breasted, with a soft high collar
  // standing round the neck and a knitted scarf wound over it.
  const double u = f.u, x = f.hx;
  const Colour collarLit = Mix(look.cloth, kWhite, 0.1);
  const Colour scarf = Hex(0x7E8C6C), scarfShade = Hex(0x5E6B50), scarfLine = Hex(0x2E3426);
  for (int side : {-1, 1}) {
    // The lapels fold back from the collar to the top button.
    Path lapel = PathBuilder(f(side * 0.55, 1.95))
                     .CubicTo(f(side * 1.05, 2.05), f(side * 1.35, 2.3), f(side * 1.4, 2.6))
                     .LineTo(f(side * 1.1, 2.75))
                     .CubicTo(f(side * 0.9, 3.1), f(side * 0.55, 3.35), f(side * 0.25, 3.55))
                     .LineTo(f(side * 0.1, 2.4))
                     .Build();
    c.Fill(lapel, collarLit, kCloth, kBody);
    c.Stroke(lapel, kThin, look.clothLine, true);
    for (double by : {3.6, 4.3, 5.0}) {
      const Vec b = f(side * 0.48, by);
      c.Fill(Ellipse(b, 0.085 * u, 0.085 * u), look.accent, kTrim);
      c.Stroke(Ellipse(b, 0.085 * u, 0.085 * u), kThin, look.clothLine, true);
      c.Fill(Ellipse(b + Vec{-0.02 * u, -0.02 * u}, 0.03 * u, 0.03 * u), Mix(look.accent, kWhite, 0.4), kTrim, kTrim);
    }
    // A pocket flap low on the coat.
    Path pocket = {f(side * 0.85, 5.7), f(side * 1.75, 5.6), f(side * 1.72, 5.85), f(side * 0.88, 5.95)};
    c.Fill(pocket, look.clothShade, kCloth2, kBody);
    c.Stroke(pocket, kThin, look.clothLine, true);
  }
  c.Stroke(PathBuilder(f(0.2, 3.5)).LineTo({x + 0.25 * u, t.bottom}).Build(), kLine, look.clothLine);
  // The collar, high and soft, rolled over at its top edge.
  Path collar = Symmetric(PathBuilder(f(0, 1.3))
                              .CubicTo(f(-0.3, 1.25), f(-0.55, 1.0), f(-0.62, 0.95))
                              .CubicTo(f(-0.85, 1.0), f(-1.05, 1.2), f(-1.12, 1.55))
                              .CubicTo(f(-1.2, 1.85), f(-1.05, 2.1), f(-0.8, 2.2))
                              .LineTo(f(0, 2.3))
                              .Build(),
                          x);
  c.Fill(collar, look.cloth, kCloth2);
  c.Fill(Shifted(collar, {0.06 * u, 0.1 * u}), collarLit, kCloth2, kCloth2);
  c.Stroke(collar, kLine, look.clothLine, true);
  for (int side : {-1, 1}) {
    Fold(c, f(side * 0.7, 1.1), f(side * 0.95, 1.35), f(side * 1.0, 1.8), look.clothShade, kCloth2, 2.0);
  }
  // The scarf: a thick wrap round the collar's front and one end hanging down.
  Path wrap = PathBuilder(f(-0.75, 1.5))
                  .CubicTo(f(-0.4, 1.35), f(0.4, 1.35), f(0.75, 1.5))
                  .CubicTo(f(0.82, 1.8), f(0.7, 2.05), f(0.5, 2.15))
                  .CubicTo(f(0.2, 2.3), f(-0.2, 2.3), f(-0.5, 2.15))
                  .CubicTo(f(-0.7, 2.05), f(-0.82, 1.8), f(-0.75, 1.5))
                  .Build();
  Path end = PathBuilder(f(-0.45, 2.0))
                 .CubicTo(f(-0.55, 2.6), f(-0.62, 3.2), f(-0.7, 3.9))
                 .LineTo(f(-0.2, 3.95))
                 .CubicTo(f(-0.16, 3.3), f(-0.1, 2.7), f(-0.05, 2.15))
                 .Build();
  CelShape(c, end, scarf, scarfShade, scarfLine, kTrim, {0.08 * u, 0});
  for (double k : {0.25, 0.5, 0.75})
    c.Stroke(PathBuilder(Lerp(f(-0.45, 2.1), f(-0.05, 2.2), k)).LineTo(Lerp(f(-0.7, 3.85), f(-0.2, 3.9), k)).Build(),
             0.9, scarfShade, false, kTrim);
  for (int n = 0; n < 5; ++n) {
    const Vec root = Lerp(f(-0.68, 3.9), f(-0.22, 3.95), (n + 0.5) / 5);
    c.Stroke(Path{root, root + Vec{-0.02 * u, 0.22 * u}}, 1.6, scarfLine);
  }
  CelShape(c, wrap, scarf, scarfShade, scarfLine, kTrim, {0.05 * u, -0.08 * u});
  for (double k : {-0.45, -0.15, 0.15, 0.45})
    Fold(c, f(k, 1.45), f(k * 1.1, 1.8), f(k * 0.9, 2.2), scarfShade, kTrim, 1.6);
}

// The coat's hood, down: its soft bulk lies bunched behind the neck and
// head, the inside showing round the back of the collar.
void DrawHood(Canvas& c, const Frame& f, const BodyLook& look) {
  const double u = f.u;
  const Colour inside = Mix(look.clothShade, look.clothLine, 0.25);
  const Colour fold = Mix(look.clothShade, look.clothLine, 0.5);
  // It stays just inside the bitmap, whose edge would cut it with a straight line.
  Path hood = Symmetric(PathBuilder(f(0, -0.7))
                            .CubicTo(f(-0.95, -0.8), f(-1.6, -0.6), f(-1.85, 0.0))
                            .CubicTo(f(-1.98, 0.35), f(-1.99, 1.0), f(-1.98, 1.6))
                            .LineTo(f(-1.98, 2.3))
                            .LineTo(f(0, 2.3))
                            .Build(),
                        f.hx);
  c.Fill(hood, look.clothShade, kBackHair);
  c.Fill(Shifted(hood, {0.12 * u, 0.14 * u}), Mix(look.clothShade, look.cloth, 0.6), kBackHair, kBackHair);
  c.Stroke(hood, kLine, look.clothLine, true);
  Path opening = Symmetric(PathBuilder(f(0, -0.4))
                               .CubicTo(f(-0.8, -0.5), f(-1.35, -0.35), f(-1.58, 0.2))
                               .CubicTo(f(-1.72, 0.7), f(-1.7, 1.3), f(-1.6, 1.8))
                               .LineTo(f(0, 1.8))
                               .Build(),
                           f.hx);
  c.Fill(opening, inside, kBackHair, kBackHair);
  c.Stroke(opening, kThin, look.clothLine, true, kBackHair);
  // The wool bunches where the hood folds down.
  for (int side : {-1, 1}) {
    Fold(c, f(side * 1.6, 0.0), f(side * 1.8, 0.2), f(side * 1.92, 0.6), fold, kBackHair, 2.2);
    Fold(c, f(side * 1.7, 0.8), f(side * 1.88, 1.05), f(side * 1.95, 1.5), fold, kBackHair, 2.0);
    Fold(c, f(side * 1.2, -0.5), f(side * 1.5, -0.45), f(side * 1.75, -0.15), fold, kBackHair, 1.8);
    Fold(c, f(side * 1.48, 0.6), f(side * 1.52, 1.0), f(side * 1.45, 1.5), fold, kBackHair, 1.6);
  }
}

void DrawApron(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // A T-shirt with short sleeves and bare arms below, and an apron on top.
  const double u = f.u, x = f.hx, s = t.s, sh = t.sh;
  const double hem = sh + 1.35 * u;
  for (int side : {-1, 1}) {
    Path below = {t.P(side, 0, hem), t.P(side, s + 0.4 * u, hem + 0.12 * u), t.P(side, t.b + 0.4 * u, t.bottom),
                  t.P(side, 0, t.bottom)};
    c.Fill(below, kSkin, kSkinArea, kSleeve);
    c.Stroke(Shifted(InnerArm(t, side), {side * 0.1 * u, 0}), 0.22 * u, kSkinShade, false, kSkinArea);
    // Below the hem the arm is outlined as skin is.
    Path bare;
    for (const Vec& v : Arm(t, side))
      if (v.y > hem + 0.12 * u) bare.push_back(v);
    c.Stroke(bare, kLine, kSkinLine);
    c.Stroke(Path{t.P(side, t.InnerOut(hem) - 0.04 * u, hem - 0.02 * u), t.P(side, s + 0.1 * u, hem + 0.1 * u)}, kLine,
             look.clothLine);
    Path strap =
        PathBuilder(f(side * 0.62, 1.9)).CubicTo(f(side * 1.0, 2.4), f(side * 1.05, 3.0), f(side * 0.95, 3.6)).Build();
    c.Stroke(strap, 0.3 * u, look.clothLine);
    c.Stroke(strap, 0.22 * u, Hex(0xC2503C));
  }
  Path collar = PathBuilder(f(-0.5, 1.75)).QuadTo(f(0, 2.45), f(0.5, 1.75)).Build();
  c.Stroke(collar, 0.14 * u, look.clothLine);
  c.Stroke(collar, 0.08 * u, look.clothShade);
  Path apron = {f(-1.05, 3.3), f(1.05, 3.3), {x + 1.2 * u, t.bottom}, {x - 1.2 * u, t.bottom}};
  c.Fill(apron, look.accent, kCloth, kBody);
  c.Fill(Shifted(apron, {0.25 * u, 0}), Hex(0xF2D9BC), kCloth, kCloth);
  c.Stroke(apron, kLine, look.clothLine, true);
  Fold(c, f(-0.7, 5.3), f(-0.78, 5.8), f(-0.72, 6.4), Hex(0xD8BE9E), kCloth, 1.6);
  Fold(c, f(0.75, 5.2), f(0.84, 5.8), f(0.8, 6.4), Hex(0xD8BE9E), kCloth, 1.6);
  Path pocket = {f(-0.5, 4.3), f(0.5, 4.3), f(0.45, 5.2), f(-0.45, 5.2)};
  c.Stroke(pocket, kThin, Hex(0xC2503C), true, kCloth);
  // A little cake on the apron, the shop's sign.
  c.Fill(Ellipse(f(0, 3.75), 0.22 * u, 0.16 * u), Hex(0xF27A8A), kTrim);
  c.Stroke(Ellipse(f(0, 3.75), 0.22 * u, 0.16 * u), kThin, Hex(0x8A2A34), true);
  c.Fill(Ellipse(f(0.02, 3.6), 0.05 * u, 0.05 * u), Hex(0xE02030), kTrim);
}

}  // namespace

void DrawBody(Canvas& c, const Frame& f, const BodyLook& look, const Neckline& neck, int height) {
  const Torso t = TorsoOf(f, look, height);
  if (look.outfit == Outfit::Coat) DrawHood(c, f, look);
  DrawTorsoAndArms(c, t, look);
  DrawNeck(c, f, neck);
  switch (look.outfit) {
    case Outfit::SportsJacket:
      DrawSportsJacket(c, f, t, look);
      break;
    case Outfit::Uniform:
      DrawUniform(c, f, t, look);
      break;
    case Outfit::Blazer:
      DrawBlazer(c, f, t, look);
      break;
    case Outfit::Coat:
      DrawCoat(c, f, t, look);
      break;
    case Outfit::Apron:
      DrawApron(c, f, t, look);
      break;
  }
}

}  // namespace velmora::sprite_gen
