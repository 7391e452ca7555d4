#include <cmath>

#include "torso.h"

namespace velmora::sprite_gen {

namespace {

// Small round spots in `colour` over a region, in staggered rows.
void Dots(Canvas& c, const Frame& f, double x0, double x1, double y0, double y1, Colour colour, std::uint8_t within) {
  int row = 0;
  for (double y = y0; y < y1; y += 0.42, ++row) {
    for (double x = x0 + (row % 2 ? 0.21 : 0.0); x < x1; x += 0.42) {
      c.Fill(Ellipse(f(x, y), 0.055 * f.u, 0.055 * f.u, 16), colour, within, within);
    }
  }
}

void DrawClubShirt(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // The track club's T-shirt: white raglan seams and sleeve bands, a ribbed
  // crew neck and the club's winged-shoe badge on the chest.
  const double u = f.u, sh = t.sh;
  const double hem = sh + 1.3 * u;
  ShortSleeves(c, t, look, hem);
  for (int side : {-1, 1}) {
    const Path raglan = PathBuilder(f(side * 0.5, 1.9))
                            .CubicTo(f(side * 0.9, 2.2), t.P(side, t.s - 0.9 * u, sh + 0.6 * u), t.Armpit(side))
                            .Build();
    for (std::uint8_t region : {kBody, kSleeve}) {
      c.Stroke(raglan, 0.16 * u, look.clothLine, false, region);
      c.Stroke(raglan, 0.1 * u, look.accent, false, region);
    }
    const Path band = {t.P(side, t.InnerOut(hem) - 0.04 * u, hem - 0.12 * u), t.P(side, t.s + 0.1 * u, hem)};
    c.Stroke(band, 0.12 * u, look.accent, false, kSleeve);
  }
  const Path neck = PathBuilder(f(-0.5, 1.78)).QuadTo(f(0, 2.35), f(0.5, 1.78)).Build();
  c.Stroke(neck, 0.2 * u, look.clothLine);
  c.Stroke(neck, 0.12 * u, look.accent);
  // The badge: a ring with a shoe and its wing.
  const Vec badge = f(-0.55, 3.35);
  c.Stroke(Ellipse(badge, 0.3 * u, 0.3 * u), 0.06 * u, look.accent, true, kBody);
  c.Fill(PathBuilder(badge + Vec{-0.2 * u, 0.08 * u})
             .LineTo(badge + Vec{0.18 * u, 0.08 * u})
             .QuadTo(badge + Vec{0.2 * u, -0.02 * u}, badge + Vec{0.05 * u, -0.04 * u})
             .LineTo(badge + Vec{-0.12 * u, -0.1 * u})
             .Build(),
         look.accent, kTrim, kBody);
  for (double k : {0.0, 0.07, 0.14}) {
    c.Stroke(Path{badge + Vec{-0.12 * u, (-0.12 - k) * u}, badge + Vec{(0.08 - k) * u, (-0.22 - k * 0.6) * u}},
             0.04 * u, look.accent, false, kBody);
  }
}

void DrawSummerUniform(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // The summer uniform: a white short-sleeved blouse with a pointed collar, a
  // ribbon at the neck, buttons down the front, and the class
  // representative's armband on the left sleeve.
  const double u = f.u, s = t.s, sh = t.sh;
  const double hem = sh + 1.3 * u;
  ShortSleeves(c, t, look, hem);
  for (int side : {-1, 1}) {
    c.Stroke(Path{t.P(side, t.InnerOut(hem) - 0.02 * u, hem - 0.14 * u), t.P(side, s + 0.08 * u, hem - 0.04 * u)},
             0.05 * u, look.clothShade, false, kSleeve);
    Path collar = PathBuilder(f(side * 0.36, 1.62))
                      .LineTo(f(side * 0.7, 2.28))
                      .LineTo(f(side * 0.1, 2.2))
                      .LineTo(f(side * 0.05, 2.05))
                      .Build();
    c.Fill(collar, kWhite, kCloth2);
    c.Fill(Shifted(collar, {side * 0.05 * u, 0.08 * u}), look.clothShade, kCloth2, kCloth2);
    c.Stroke(collar, kThin, look.clothLine, true);
  }
  // Her left is the viewer's right.
  constexpr int kHerLeft = 1;
  const double y0 = sh + 0.62 * u, y1 = sh + 1.0 * u;
  Path band = {t.P(kHerLeft, s + 0.2 * u, y0 - 0.06 * u), t.P(kHerLeft, t.InnerOut(y0) - 0.05 * u, y0 + 0.1 * u),
               t.P(kHerLeft, t.InnerOut(y1) - 0.05 * u, y1 + 0.1 * u), t.P(kHerLeft, s + 0.2 * u, y1 - 0.06 * u)};
  c.Fill(band, Hex(0xD8303A), kTrim, kSleeve);
  c.Stroke(Path{t.P(kHerLeft, s - 0.05 * u, y0 + 0.2 * u), t.P(kHerLeft, t.InnerOut(y0) + 0.1 * u, y0 + 0.3 * u)},
           0.06 * u, Hex(0xFFE38A), false, kTrim);
  c.Stroke(Path{f(0, 2.3), {f.hx, t.bottom}}, kThin, look.clothLine);
  for (double by : {3.1, 3.8, 4.5}) {
    c.Fill(Ellipse(f(0.1, by), 0.06 * u, 0.06 * u), Hex(0xE8ECF4), kTrim);
    c.Stroke(Ellipse(f(0.1, by), 0.06 * u, 0.06 * u), kThin, look.clothLine, true);
  }
  // The breast pocket with the school's badge stitched on it.
  Path pocket = {f(0.6, 2.95), f(1.25, 2.95), f(1.22, 3.7), f(0.63, 3.7)};
  c.Stroke(pocket, kThin, look.clothLine, true, kBody);
  c.Fill(Ellipse(f(0.92, 3.2), 0.12 * u, 0.12 * u), Hex(0x2C3558), kTrim, kBody);
  // The ribbon tied under the collar.
  for (int side : {-1, 1}) {
    Path loop = PathBuilder(f(0, 2.25))
                    .CubicTo(f(side * 0.28, 1.98), f(side * 0.56, 2.05), f(side * 0.54, 2.3))
                    .CubicTo(f(side * 0.52, 2.52), f(side * 0.28, 2.5), f(0, 2.3))
                    .Build();
    CelShape(c, loop, look.accent, Mix(look.accent, look.clothLine, 0.35), look.clothLine, kTrim, {0, -0.06 * u},
             kThin);
    Path tail = {f(side * 0.04, 2.3), f(side * 0.3, 2.95), f(side * 0.14, 2.92), f(0, 2.35)};
    CelShape(c, tail, look.accent, Mix(look.accent, look.clothLine, 0.35), look.clothLine, kTrim, {0, -0.05 * u},
             kThin);
  }
  c.Fill(Ellipse(f(0, 2.28), 0.09 * u, 0.08 * u), Mix(look.accent, look.clothLine, 0.2), kTrim);
  c.Stroke(Ellipse(f(0, 2.28), 0.09 * u, 0.08 * u), kThin, look.clothLine, true);
}

void DrawSummerDress(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // A light one-piece summer dress: puffed short sleeves, a round white
  // collar with a little red bow, white spots, and a sash under the bust.
  const double u = f.u, sh = t.sh;
  const double hem = sh + 1.05 * u;
  Dots(c, f, -2.9, 2.9, 2.0, 7.0, kWhite, kBody);
  Dots(c, f, -2.9, 2.9, 1.9, 4.0, kWhite, kSleeve);
  ShortSleeves(c, t, look, hem);
  for (int side : {-1, 1}) {
    // The puff gathered into the sleeve's band.
    for (double k : {0.25, 0.5, 0.75}) {
      const double y = hem - 0.55 * u * (1 - k * 0.3);
      const double out = t.InnerOut(hem) + (t.s + 0.05 * u - t.InnerOut(hem)) * k;
      Fold(c, t.P(side, out, y), t.P(side, out + 0.02 * u, y + 0.25 * u), t.P(side, out, hem - 0.05 * u),
           look.clothShade, kSleeve, 1.4);
    }
    const Path band = {t.P(side, t.InnerOut(hem) - 0.03 * u, hem - 0.1 * u), t.P(side, t.s + 0.1 * u, hem)};
    c.Stroke(band, 0.1 * u, look.clothLine, false, kSleeve);
    c.Stroke(band, 0.06 * u, kWhite, false, kSleeve);
  }
  // The neckline, scooped, and the collar's two round wings along it.
  Path scoop = PathBuilder(f(-0.62, 1.75)).CubicTo(f(-0.55, 2.45), f(0.55, 2.45), f(0.62, 1.75)).Build();
  c.Fill(Join(scoop, {f(0.62, 1.6), f(-0.62, 1.6)}), kSkin, kNeck, kBody);
  c.Stroke(scoop, kThin, kSkinLine);
  for (int side : {-1, 1}) {
    Path wing = PathBuilder(f(side * 0.02, 2.3))
                    .CubicTo(f(side * 0.3, 2.28), f(side * 0.56, 2.08), f(side * 0.66, 1.72))
                    .CubicTo(f(side * 0.92, 2.1), f(side * 0.82, 2.62), f(side * 0.02, 2.6))
                    .Build();
    CelShape(c, wing, kWhite, Hex(0xDCE8F0), look.clothLine, kCloth2, {-side * 0.03 * u, -0.05 * u}, kThin);
  }
  for (int side : {-1, 1}) {
    Path loop = PathBuilder(f(0, 2.52))
                    .CubicTo(f(side * 0.15, 2.36), f(side * 0.3, 2.4), f(side * 0.3, 2.54))
                    .CubicTo(f(side * 0.3, 2.68), f(side * 0.15, 2.68), f(0, 2.56))
                    .Build();
    c.Fill(loop, look.accent, kTrim);
    c.Stroke(loop, kThin, Hex(0x6A1018), true);
  }
  c.Fill(Ellipse(f(0, 2.54), 0.06 * u, 0.06 * u), Hex(0xC8283A), kTrim);
  // The sash, and the skirt's gathers falling from it.
  const double y0 = 4.25, y1 = 4.5;
  c.Fill(Path{f(-3, y0), f(3, y0), f(3, y1), f(-3, y1)}, Mix(look.clothShade, look.clothLine, 0.3), kCloth, kBody);
  c.Stroke(Path{f(-3, y0), f(3, y0)}, kThin, look.clothLine, false, kCloth);
  c.Stroke(Path{f(-3, y1), f(3, y1)}, kThin, look.clothLine, false, kBody);
  for (double x : {-0.9, -0.45, 0.0, 0.45, 0.9}) {
    Fold(c, f(x, y1 + 0.05), f(x + 0.04, y1 + 0.6), f(x - 0.02, y1 + 1.4), look.clothShade, kBody, 1.6);
  }
}

void DrawCoat(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // A long wool travelling coat, double-breasted, its collar turned up and
  // standing round her neck, a cream blouse showing where it opens.
  const double u = f.u, x = f.hx;
  const Colour collarLit = Mix(look.cloth, kWhite, 0.1);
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
  // The blouse's high neck in the collar's opening.
  Path blouse = {f(-0.37, 1.6), f(0.37, 1.6), f(0.13, 2.6), f(-0.13, 2.6)};
  c.Fill(blouse, Hex(0xEFE6D6), kCloth2);
  c.Stroke(PathBuilder(f(-0.36, 1.78)).QuadTo(f(0, 1.9), f(0.36, 1.78)).Build(), kThin, look.clothLine);
  for (int side : {-1, 1}) {
    // Each half of the collar stands up beside the jaw, close round the neck,
    // and spreads over the shoulder where it meets the coat.
    Path half = PathBuilder(f(side * 0.12, 2.62))
                    .LineTo(f(side * 0.34, 1.75))
                    .CubicTo(f(side * 0.4, 1.4), f(side * 0.44, 1.18), f(side * 0.5, 1.05))
                    .CubicTo(f(side * 0.75, 0.98), f(side * 1.0, 1.02), f(side * 1.14, 1.12))
                    .CubicTo(f(side * 1.24, 1.5), f(side * 1.36, 1.9), f(side * 1.52, 2.28))
                    .CubicTo(f(side * 1.0, 2.45), f(side * 0.5, 2.55), f(side * 0.12, 2.62))
                    .Build();
    CelShape(c, half, collarLit, look.clothShade, look.clothLine, kCloth2, {side * 0.1 * u, 0.04 * u});
    // The lining shows as a band along the top, where the collar turns.
    Path roll = PathBuilder(f(side * 0.5, 1.08))
                    .CubicTo(f(side * 0.75, 1.02), f(side * 1.0, 1.06), f(side * 1.14, 1.16))
                    .Build();
    c.Stroke(roll, 0.12 * u, Mix(look.clothShade, look.clothLine, 0.35), false, kCloth2);
    Fold(c, f(side * 0.62, 1.3), f(side * 0.72, 1.7), f(side * 0.66, 2.2), look.clothShade, kCloth2, 2.0);
    Fold(c, f(side * 1.0, 1.3), f(side * 1.08, 1.7), f(side * 1.15, 2.1), look.clothShade, kCloth2, 1.6);
  }
}

void DrawApron(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  // A T-shirt with short sleeves and bare arms below, and an apron on top.
  const double u = f.u, x = f.hx, sh = t.sh;
  const double hem = sh + 1.35 * u;
  ShortSleeves(c, t, look, hem);
  for (int side : {-1, 1}) {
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

void DrawOutfit(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look) {
  switch (look.outfit) {
    case Outfit::ClubShirt:
      DrawClubShirt(c, f, t, look);
      break;
    case Outfit::SummerUniform:
      DrawSummerUniform(c, f, t, look);
      break;
    case Outfit::SummerDress:
      DrawSummerDress(c, f, t, look);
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
