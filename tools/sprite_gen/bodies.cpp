#include "bodies.h"

#include "torso.h"

namespace velmora::sprite_gen {

namespace {

// From the top of the shoulder over its cap and down the outside of the arm,
// which hangs a little away from the hip.
void OuterArm(PathBuilder& b, const Torso& t, int side) {
  const double u = t.u;
  b.CubicTo(t.P(side, t.s - 0.1 * u, t.sh + 0.03 * u), t.P(side, t.s + 0.07 * u, t.sh + 0.32 * u), t.Deltoid(side));
  b.CubicTo(t.P(side, t.s + 0.05 * u, t.sh + 1.8 * u), t.P(side, t.b, t.bottom - 1.2 * u), t.P(side, t.b, t.bottom));
}

}  // namespace

Torso TorsoOf(const Frame& f, const BodyLook& look, int height) {
  return {f.hx,        f.u, f.ey + 1.5 * f.u, f.ey + look.shoulderDrop * f.u, look.shoulderHalf, look.bottomHalf,
          height + 6.0};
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

void Fold(Canvas& c, Vec a, Vec ctrl, Vec z, Colour colour, std::uint8_t within, double width) {
  c.Stroke(PathBuilder(a).QuadTo(ctrl, z).Build(), width, 0.4, colour, false, within);
}

void Crease(Canvas& c, Vec a, Vec ctrl, Vec z, const BodyLook& look, std::uint8_t within, double width) {
  const Vec ridge{0.8, 1.3};
  Fold(c, a + ridge, ctrl + ridge, z + ridge, Mix(look.cloth, kWhite, 0.16), within, width * 0.8);
  Fold(c, a, ctrl, z, Mix(look.clothShade, look.clothLine, 0.45), within, width);
}

void ShortSleeves(Canvas& c, const Torso& t, const BodyLook& look, double hem) {
  const double u = t.u, s = t.s;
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
  }
}

namespace {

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

}  // namespace

void DrawBody(Canvas& c, const Frame& f, const BodyLook& look, const Neckline& neck, int height) {
  const Torso t = TorsoOf(f, look, height);
  DrawTorsoAndArms(c, t, look);
  DrawNeck(c, f, neck);
  DrawOutfit(c, f, t, look);
}

}  // namespace velmora::sprite_gen
