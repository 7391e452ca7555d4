#include "faces.h"

#include <algorithm>
#include <cmath>

namespace velmora::sprite_gen {

namespace {

const Colour kBlushPink = Hex(0xF59A9A);
const Colour kMouthDark = Hex(0x9A3A44);
const Colour kTongue = Hex(0xF07F86);
const Colour kLash = Hex(0x3A2222);

// A point of one eye: x runs towards the nose, y down, both in units of the
// eye's own width and height, and the outer corner lifts by the eye's tilt.
struct EyeFrame {
  Vec centre;
  double dir;
  double w, h, tilt;
  Vec operator()(double x, double y) const { return {centre.x + dir * x * w, centre.y + (y * h + tilt * x) * w}; }
};

void DrawEye(Canvas& c, const Frame& f, const FaceLook& k, const Expression& e, int side) {
  const double u = f.u;
  const EyeFrame p{f(side * k.eyeX, 0.08), side < 0 ? 1.0 : -1.0, k.eyeW * u, k.eyeH / k.eyeW, k.tilt};
  const double dir = p.dir;
  if (e.eyes == Eyes::HappyClosed) {
    Path arc = PathBuilder(p(-0.27, 0.1)).CubicTo(p(-0.18, -0.14), p(0.1, -0.16), p(0.21, 0.06)).Build();
    c.Stroke(arc, 0.04 * u, 0.085 * u, kLash);
    if (k.longLashes) c.Stroke(Path{p(-0.27, 0.1), p(-0.36, 0.02)}, 0.04 * u, 0.01 * u, kLash);
    return;
  }
  if (e.eyes == Eyes::CalmClosed) {
    Path arc = PathBuilder(p(-0.3, 0.0)).CubicTo(p(-0.16, 0.13), p(0.08, 0.14), p(0.21, 0.02)).Build();
    c.Stroke(arc, 0.085 * u, 0.035 * u, kLash);
    const double lash = k.longLashes ? 1.5 : 1.0;
    c.Stroke(Path{p(-0.27, 0.05), p(-0.27 - 0.08 * lash, 0.05 + 0.08 * lash)}, 0.035 * u, 0.01 * u, kLash);
    c.Stroke(Path{p(-0.13, 0.11), p(-0.16, 0.11 + 0.08 * lash)}, 0.03 * u, 0.01 * u, kLash);
    if (k.lid > 0) {
      Path crease = PathBuilder(p(-0.26, -0.1)).QuadTo(p(-0.05, -0.04), p(0.16, -0.08)).Build();
      c.Stroke(crease, 0.012 * u, 0.022 * u, Mix(kSkinLine, kSkin, 0.45), false, kFace);
    }
    return;
  }
  const double o = e.open;
  // A heavy lid comes down over the top of the iris; wide eyes lift it.
  const double lo = o * (1.0 - 0.42 * k.lid * std::clamp(2.0 - o * 1.1, 0.0, 1.0));
  Path upper =
      PathBuilder(p(-0.31, 0.05)).CubicTo(p(-0.26, -0.22 * lo), p(0.06, -0.3 * lo), p(0.23, -0.1 * lo)).Build();
  Path lower = PathBuilder(p(0.23, -0.1 * lo)).CubicTo(p(0.24, 0.12), p(0.02, 0.27), p(-0.22, 0.22)).Build();
  c.Fill(Join(upper, lower), kWhite, kSclera);
  const double ir = e.iris * k.iris;
  const Vec ic = p(-0.02 + e.lookX * (side < 0 ? 1 : -1) * dir, 0.03 + e.lookY);
  const double rx = 0.19 * u * ir * k.eyeW, ry = 0.27 * u * ir * std::max(k.eyeH, 0.9);
  Path iris = Ellipse(ic, rx, ry);
  c.Fill(iris, Paint(k.iris2, k.iris1, ic - Vec{0, 0.8 * ry}, ic + Vec{0, 0.75 * ry}), kSclera, kSclera);
  c.Fill(Ellipse(ic + Vec{0, 0.45 * ry}, 0.68 * rx, 0.37 * ry), Mix(k.iris1, kWhite, 0.4), kSclera, kSclera);
  c.Fill(Ellipse(ic, 0.45 * rx, 0.52 * ry), Mix(k.iris2, kLash, 0.5), kSclera, kSclera);
  c.Stroke(iris, kThin, Mix(k.iris2, kLash, 0.5), true, kSclera);
  // The lid's shadow across the top of the eye, deeper under a heavy lid.
  Path shadowBand = Join(upper, Reversed(Shifted(upper, {0, (0.07 + 0.05 * k.lid) * u})));
  c.Fill(shadowBand, Mix(k.iris2, Hex(0x605080), 0.6), kSclera, kSclera);
  // Catch-lights: a big one high on the side away from the nose, then smaller ones.
  const double s = std::min(rx / (0.19 * u), 1.2);
  c.Fill(Ellipse(ic + Vec{-0.37 * rx * dir, -0.37 * ry}, 0.06 * u * s, 0.07 * u * s), kWhite, kSclera, kSclera);
  if (k.sparkles >= 2)
    c.Fill(Ellipse(ic + Vec{0.37 * rx * dir, 0.45 * ry}, 0.03 * u * s, 0.03 * u * s), kWhite, kSclera, kSclera);
  if (k.sparkles >= 3) {
    // A small four-pointed glint beside the big catch-light.
    const Vec at = ic + Vec{0.5 * rx * dir, -0.15 * ry};
    Path glint;
    for (int n = 0; n < 8; ++n) {
      const double r = (n % 2 ? 0.012 : 0.042) * u * s, a = n * M_PI / 4;
      glint.push_back(at + Vec{r * std::cos(a), r * std::sin(a)});
    }
    c.Fill(glint, kWhite, kSclera, kSclera);
  }
  c.Stroke(upper, 0.11 * u, 0.04 * u, kLash);
  c.Stroke(Path{p(-0.31, 0.05), p(-0.4, 0.11)}, 0.065 * u, 0.015 * u, kLash);
  if (k.longLashes) {
    // Lashes that sweep out past the outer corner.
    c.Stroke(PathBuilder(p(-0.3, 0.0)).QuadTo(p(-0.4, -0.03), p(-0.46, 0.03)).Build(), 0.05 * u, 0.01 * u, kLash);
    c.Stroke(PathBuilder(p(-0.24, -0.1 * lo)).QuadTo(p(-0.33, -0.16), p(-0.4, -0.12)).Build(), 0.04 * u, 0.01 * u,
             kLash);
  }
  if (k.lid > 0) {
    // The fold of a long lid, above the lash line.
    Path crease = PathBuilder(p(-0.26, -0.17 * lo - 0.07))
                      .CubicTo(p(-0.16, -0.3 * lo - 0.06), p(0.04, -0.33 * lo - 0.05), p(0.17, -0.17 * lo - 0.05))
                      .Build();
    c.Stroke(crease, 0.012 * u, 0.022 * u, Mix(kSkinLine, kSkin, 0.4), false, kFace);
  }
  Path lowerLash = PathBuilder(p(-0.22, 0.22)).QuadTo(p(-0.05, 0.28), p(0.1, 0.23)).Build();
  c.Stroke(lowerLash, 0.03 * u, 0.012 * u, kSkinLine);
  if (e.tear) {
    Path tear = PathBuilder(p(-0.05, 0.24))
                    .CubicTo(p(-0.1, 0.35), p(-0.13, 0.42), p(-0.08, 0.46))
                    .CubicTo(p(-0.02, 0.48), p(0.0, 0.38), p(-0.05, 0.24))
                    .Build();
    c.Fill(tear, Hex(0xBFE6FF), kFace);
    c.Stroke(tear, kThin * 0.8, Hex(0x4C8AC8), true);
  }
}

void DrawNose(Canvas& c, const Frame& f, const FaceLook& k) {
  const double u = f.u;
  const Colour line = Mix(kSkinLine, kSkin, 0.3);
  switch (k.nose) {
    case Nose::Dot:
      c.Stroke(Path{f(0.015, 0.56), f(-0.015, 0.6)}, 0.04 * u, 0.03 * u, line);
      break;
    case Nose::Line:
      c.Stroke(PathBuilder(f(0.02, 0.5)).LineTo(f(-0.02, 0.6)).Build(), 0.035 * u, 0.02 * u, line);
      break;
    case Nose::Button:
      // A small round tip with its shadow under it.
      c.Stroke(PathBuilder(f(-0.05, 0.6)).QuadTo(f(0.0, 0.64), f(0.05, 0.6)).Build(), 0.03 * u, line);
      c.Fill(Ellipse(f(0.02, 0.54), 0.05 * u, 0.04 * u), Mix(kSkinShade, kSkin, 0.3), kFace, kFace);
      break;
    case Nose::Pointed:
      // The side of a small nose, lit from the left: a short angled stroke.
      c.Stroke(PathBuilder(f(0.04, 0.44)).LineTo(f(0.07, 0.57)).LineTo(f(0.0, 0.61)).Build(), 0.02 * u, 0.032 * u,
               line);
      break;
    case Nose::Long:
      // A longer bridge in shadow, lit at the tip.
      c.Stroke(PathBuilder(f(0.06, 0.3)).QuadTo(f(0.07, 0.5), f(0.0, 0.64)).Build(), 0.015 * u, 0.03 * u,
               Mix(kSkinShade, kSkin, 0.2), false, kFace);
      c.Stroke(PathBuilder(f(-0.05, 0.64)).QuadTo(f(0.0, 0.67), f(0.05, 0.64)).Build(), 0.028 * u, line);
      break;
  }
}

// The resting smile, each character's own.
void DrawSmile(Canvas& c, const Frame& f, const FaceLook& k) {
  const double u = f.u, w = k.mouthWidth, dy = k.mouthY - 0.93;
  auto m = [&](double x, double y) { return f(x * w, y + dy); };
  const Colour lipLine = Mix(kSkinLine, kSkin, 0.5);
  switch (k.smile) {
    case Smile::Curve:
      c.Stroke(PathBuilder(m(-0.17, 0.88)).QuadTo(m(0, 1.0), m(0.17, 0.88)).Build(), 0.045 * u, kSkinLine);
      break;
    case Smile::Fang: {
      // A wide cat-like mouth, a little open, one small fang showing.
      Path mouth =
          PathBuilder(m(-0.2, 0.86)).QuadTo(m(0, 0.95), m(0.2, 0.86)).QuadTo(m(0, 1.06), m(-0.2, 0.86)).Build();
      c.Fill(mouth, kMouthDark, kMouth);
      c.Fill(Ellipse(m(0, 1.0), 0.08 * u * w, 0.04 * u), kTongue, kMouth, kMouth);
      c.Fill(Path{m(0.04, 0.905), m(0.15, 0.885), m(0.1, 0.99)}, kWhite, kMouth, kMouth);
      c.Stroke(mouth, 0.04 * u, kSkinLine, true);
      break;
    }
    case Smile::Prim:
      c.Stroke(PathBuilder(m(-0.11, 0.92)).QuadTo(m(0, 0.95), m(0.11, 0.91)).Build(), 0.035 * u, kSkinLine);
      c.Stroke(Path{m(0.11, 0.91), m(0.14, 0.89)}, 0.025 * u, 0.01 * u, kSkinLine);
      break;
    case Smile::Lips: {
      // Drawn lips, faintly coloured: the line between them, the lower lip's shade.
      Path lower =
          PathBuilder(m(-0.13, 0.93)).QuadTo(m(0, 1.06), m(0.13, 0.93)).QuadTo(m(0, 0.97), m(-0.13, 0.93)).Build();
      c.Fill(lower, Hex(0xE8A0A0), kFace, kFace);
      c.Stroke(PathBuilder(m(-0.15, 0.92)).CubicTo(m(-0.05, 0.96), m(0.05, 0.96), m(0.15, 0.92)).Build(), 0.038 * u,
               kSkinLine);
      c.Stroke(PathBuilder(m(-0.07, 1.04)).QuadTo(m(0, 1.06), m(0.07, 1.04)).Build(), 0.022 * u, lipLine);
      break;
    }
  }
}

void DrawMouth(Canvas& c, const Frame& f, const FaceLook& k, const Expression& e) {
  const double u = f.u, w = k.mouthWidth, dy = k.mouthY - 0.93;
  auto m = [&](double x, double y) { return f(x * w, y + dy); };
  switch (e.mouth) {
    case Mouth::Smile:
      DrawSmile(c, f, k);
      break;
    case Mouth::Calm:
      c.Stroke(PathBuilder(m(-0.12, 0.92)).QuadTo(m(0, 0.98), m(0.12, 0.92)).Build(), 0.04 * u, kSkinLine);
      if (k.smile == Smile::Lips)
        c.Stroke(PathBuilder(m(-0.05, 1.04)).QuadTo(m(0, 1.06), m(0.05, 1.04)).Build(), 0.025 * u,
                 Mix(kSkinLine, kSkin, 0.5));
      break;
    case Mouth::BigSmile: {
      Path mouth = PathBuilder(m(-0.26, 0.84))
                       .QuadTo(m(0, 0.9), m(0.26, 0.84))
                       .CubicTo(m(0.22, 1.12), m(-0.22, 1.12), m(-0.26, 0.84))
                       .Build();
      c.Fill(mouth, kMouthDark, kMouth);
      c.Fill(Ellipse(m(0, 1.1), 0.16 * u * w, 0.1 * u), kTongue, kMouth, kMouth);
      if (k.smile == Smile::Fang) c.Fill(Path{m(0.1, 0.87), m(0.17, 0.86), m(0.13, 0.94)}, kWhite, kMouth, kMouth);
      c.Stroke(mouth, 0.045 * u, kSkinLine, true);
      break;
    }
    case Mouth::Open: {
      Path mouth = Ellipse(m(0, 0.95), 0.1 * u * w, 0.13 * u, 32);
      c.Fill(mouth, kMouthDark, kMouth);
      c.Fill(Ellipse(m(0, 1.07), 0.08 * u * w, 0.06 * u), kTongue, kMouth, kMouth);
      c.Stroke(mouth, 0.04 * u, kSkinLine, true);
      break;
    }
    case Mouth::Pout: {
      Path mouth =
          PathBuilder(m(-0.15, 0.98)).QuadTo(m(0, 0.84), m(0.15, 0.98)).QuadTo(m(0, 0.93), m(-0.15, 0.98)).Build();
      c.Fill(mouth, kMouthDark, kMouth);
      c.Stroke(mouth, 0.04 * u, kSkinLine, true);
      break;
    }
    case Mouth::Frown:
      c.Stroke(PathBuilder(m(-0.14, 0.97)).QuadTo(m(0, 0.88), m(0.14, 0.97)).Build(), 0.04 * u, kSkinLine);
      break;
    case Mouth::Wavy:
      c.Stroke(PathBuilder(m(-0.18, 0.94))
                   .CubicTo(m(-0.1, 0.86), m(-0.05, 0.86), m(0, 0.93))
                   .CubicTo(m(0.05, 1.0), m(0.1, 1.0), m(0.18, 0.92))
                   .Build(),
               0.04 * u, kSkinLine);
      break;
  }
}

}  // namespace

Path FaceShape(const Frame& f, const FaceLook& k) {
  const double cheek = k.cheek, jaw = k.jaw, jy = k.jawY, chin = k.chin;
  Path left = PathBuilder(f(0, -1.45))
                  .CubicTo(f(-0.6, -1.45), f(-cheek, -1.05), f(-cheek, -0.3))
                  .CubicTo(f(-cheek, 0.3), f(-(jaw + 0.3), jy - 0.3), f(-jaw, jy))
                  .CubicTo(f(-jaw * 0.62, jy + 0.6 * (chin - jy)),
                           f(-jaw * (0.12 + 0.3 * (1 - k.chinPoint)), chin - 0.02), f(0, chin))
                  .Build();
  return Symmetric(left, f.hx);
}

void DrawFace(Canvas& c, const Frame& f, const FaceLook& k, const Expression& e) {
  const double u = f.u;
  for (int side : {-1, 1}) {
    Path ear = Ellipse(f(side * (k.cheek - 0.04), 0.2), 0.16 * u, 0.26 * u, 32);
    c.Fill(ear, kSkin, kSkinArea);
    c.Fill(Ellipse(f(side * (k.cheek - 0.02), 0.22), 0.07 * u, 0.14 * u), kSkinShade, kSkinArea, kSkinArea);
    c.Stroke(ear, kThin, kSkinLine, true);
  }
  const Path face = FaceShape(f, k);
  c.Fill(face, kSkin, kFace);
  c.Stroke(face, kLine, kSkinLine, true);
  const double blush = std::max(e.blush, k.cheekTint);
  if (blush > 0) {
    for (int side : {-1, 1}) {
      const Vec cheek = f(side * (k.eyeX + 0.1), 0.52);
      c.Fill(Ellipse(cheek, 0.24 * u, 0.11 * u), Mix(kSkin, kBlushPink, std::min(1.0, 0.25 + 0.3 * blush)), kFace,
             kFace);
      if (blush > 1) {
        for (int n = -1; n <= 1; ++n) {
          const Vec a = cheek + Vec{(n * 0.11 + 0.04) * u, -0.06 * u};
          c.Stroke(Path{a, a + Vec{-0.07 * u, 0.12 * u}}, 0.03 * u, 0.015 * u, Hex(0xE0606A), false, kFace);
        }
      }
    }
  }
  if (k.mole) c.Fill(Ellipse(f(k.eyeX + 0.2, 0.42), 0.025 * u, 0.025 * u), Mix(kSkinLine, kSkin, 0.2), kFace, kFace);
  DrawNose(c, f, k);
  DrawMouth(c, f, k, e);
  for (int side : {-1, 1}) DrawEye(c, f, k, e, side);
}

void DrawBrows(Canvas& c, const Frame& f, const FaceLook& k, const Expression& e) {
  for (int side : {-1, 1}) {
    const double inner = side * k.browIn, outer = side * k.browOut;
    const double yInner = -k.browY - e.browRaise + e.browTilt * 0.11;
    const double yOuter = -k.browY - 0.03 - e.browRaise - e.browTilt * 0.07 + k.browDroop;
    const double w = k.browWidth * f.u;
    const Vec a = f(inner, yInner), z = f(outer, yOuter);
    const Vec mid = f((inner + outer) / 2, std::min(yInner, yOuter) - k.browArch);
    switch (k.brows) {
      case Brows::Straight:
        c.Stroke(PathBuilder(a).QuadTo(mid, z).Build(), w, 0.5 * w, k.brow);
        break;
      case Brows::Arched:
        // Highest two thirds of the way out, then falling away.
        c.Stroke(PathBuilder(a)
                     .CubicTo(Lerp(a, mid, 0.8),
                              f(inner + (outer - inner) * 0.75, std::min(yInner, yOuter) - k.browArch * 1.3), z)
                     .Build(),
                 w, 0.25 * w, k.brow);
        break;
      case Brows::Angled:
        // Thick at the inner end, rising straight, with a kink near the outer end.
        c.Stroke(PathBuilder(a).LineTo(Lerp(a, mid, 1.4)).LineTo(z).Build(), w * 1.2, 0.5 * w, k.brow);
        break;
      case Brows::Soft: {
        // Short, round and thick, softly shaded.
        Path brow = PathBuilder(a).QuadTo(mid, z).Build();
        c.Stroke(brow, w * 0.7, w, Mix(k.brow, kSkin, 0.25));
        c.Stroke(brow, w * 0.4, w * 0.6, k.brow);
        break;
      }
    }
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

}  // namespace velmora::sprite_gen
