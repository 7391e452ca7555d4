#include "characters.h"

#include <cmath>

namespace velmora::tools {

namespace {

// Region ids, so that shading lands only on the part it belongs to.
enum Region : std::uint8_t {
  kBackHair = 1,
  kBody,
  kCloth,
  kCloth2,
  kNeck,
  kSkinArea,
  kFace,
  kSclera,
  kMouth,
  kHair,
  kTail,
  kTrim,
};

enum class HairStyle { TwinTails, LongStraight, Bob, Bun, Ponytail };
enum class Outfit { SportsJacket, Uniform, Blazer, Coat, Apron };
enum class Mouth { Smile, BigSmile, Open, Pout, Frown, Wavy, Calm };
enum class Eyes { Open, HappyClosed, CalmClosed };

struct Look {
  HairStyle hair;
  Outfit outfit;
  double u;          // half the face width, in pixels
  double eyeLine;    // y of the eyes
  double shoulderHalf;
  double bottomHalf;
  double shoulderDrop;  // shoulder line below the eyes, in units of u
  Colour hairBase, hairShade, hairLight, hairLine;
  Colour iris, irisDark;
  Colour cloth, clothShade, clothLine;
  Colour accent;
};

struct Expression {
  Eyes eyes = Eyes::Open;
  double open = 1.0;
  double iris = 1.0;
  double lookX = 0.0;
  double lookY = 0.0;
  double browRaise = 0.0;
  double browTilt = 0.0;  // > 0 frowns, < 0 worries
  Mouth mouth = Mouth::Smile;
  double blush = 0.0;
  bool tear = false;
};

const Colour kSkin = Hex(0xFFE9DC);
const Colour kSkinShade = Hex(0xF5C7B4);
const Colour kSkinLine = Hex(0x8A4E45);
const Colour kWhite = Hex(0xFFFFFF);
const Colour kBlushPink = Hex(0xF59A9A);
const Colour kMouthDark = Hex(0x9A3A44);
const Colour kTongue = Hex(0xF07F86);
const Colour kLash = Hex(0x3A2222);

constexpr double kLine = 2.4;
constexpr double kThin = 1.4;

Look LookOf(int index) {
  switch (index) {
    case 0:  // Vedda: honey-blonde twin-tails, amber eyes, sports jacket
      return {HairStyle::TwinTails, Outfit::SportsJacket, 60, 104, 116, 132, 2.35,
              Hex(0xF6CD72), Hex(0xD99B45), Hex(0xFFF1C4), Hex(0x7A4A1C),
              Hex(0xF0A030), Hex(0x8A4A10),
              Hex(0x3568D4), Hex(0x2449A0), Hex(0x15285A), Hex(0xFFFFFF)};
    case 1:  // Nesra: long straight black hair, blue eyes, glasses, neat uniform
      return {HairStyle::LongStraight, Outfit::Uniform, 60, 104, 156, 164, 1.7,
              Hex(0x34364A), Hex(0x1E1F2E), Hex(0x7A80A8), Hex(0x0E0E18),
              Hex(0x3F7FE0), Hex(0x173C8A),
              Hex(0x2C3558), Hex(0x1C2240), Hex(0x0C1024), Hex(0x2F7A5A)};
    case 2:  // Ilvi: chestnut bob with a side clip, green eyes, blazer and ribbon
      return {HairStyle::Bob, Outfit::Blazer, 60, 104, 165, 180, 1.85,
              Hex(0xB0683A), Hex(0x83452A), Hex(0xE2A274), Hex(0x4A2414),
              Hex(0x3FB062), Hex(0x15602E),
              Hex(0x6F3B3F), Hex(0x4C2529), Hex(0x2A1014), Hex(0xE03A48)};
    case 3:  // Rusa: silver hair in a bun, red eyes, long coat with high collar
      return {HairStyle::Bun, Outfit::Coat, 62, 164, 158, 172, 1.5,
              Hex(0xDCE2EC), Hex(0xA9B2C6), Hex(0xFFFFFF), Hex(0x4A5066),
              Hex(0xD8343C), Hex(0x6A0E16),
              Hex(0x3A2C48), Hex(0x251A30), Hex(0x120A1A), Hex(0xD8B25A)};
    default:  // Quenna: orange ponytail, brown eyes, apron over a T-shirt
      return {HairStyle::Ponytail, Outfit::Apron, 60, 104, 160, 176, 2.2,
              Hex(0xF58A3A), Hex(0xD0642A), Hex(0xFFC48A), Hex(0x6A2A10),
              Hex(0xA0643A), Hex(0x4A2814),
              Hex(0x62B8A8), Hex(0x3E8A7C), Hex(0x1C4A42), Hex(0xFFF4E2)};
  }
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

// Positions in units of u around the point between the eyes.
struct Frame {
  double hx;
  double ey;
  double u;
  Vec operator()(double x, double y) const { return {hx + x * u, ey + y * u}; }
};

Path Shifted(const Path& path, Vec by) {
  Path out = path;
  for (Vec& v : out) v = v + by;
  return out;
}

// Fills a shape in its shade colour, paints the lit part by shifting the
// shape towards the upper left, and outlines it.
void CelShape(Canvas& c, const Path& shape, Colour base, Colour shade, Colour line, std::uint8_t id, Vec litShift,
              double lineWidth = kLine) {
  c.Fill(shape, shade, id);
  c.Fill(Shifted(shape, litShift), base, id, id);
  c.Stroke(shape, lineWidth, line, true);
}

// A symmetric shape from its left half, given from the top centre down to the bottom centre.
Path Symmetric(const Path& leftHalf, double axis) { return Join(leftHalf, MirrorX(leftHalf, axis)); }

Path FaceShape(const Frame& f) {
  Path left = PathBuilder(f(0, -1.45))
                  .CubicTo(f(-0.6, -1.45), f(-1.02, -1.05), f(-1.02, -0.3))
                  .CubicTo(f(-1.02, 0.3), f(-0.88, 0.72), f(-0.58, 1.02))
                  .CubicTo(f(-0.36, 1.24), f(-0.14, 1.36), f(0, 1.38))
                  .Build();
  return Symmetric(left, f.hx);
}

Path BodyShape(const Frame& f, const Look& look, int height) {
  const double nb = f.ey + 1.85 * f.u;
  const double sh = f.ey + look.shoulderDrop * f.u;
  const double s = look.shoulderHalf, b = look.bottomHalf, u = f.u, x = f.hx;
  Path left = PathBuilder({x, nb})
                  .LineTo({x - 0.4 * u, nb})
                  .CubicTo({x - 0.75 * u, nb + 0.3 * u}, {x - s + 0.5 * u, sh - 0.12 * u}, {x - s + 0.12 * u, sh + 0.2 * u})
                  .CubicTo({x - s - 0.1 * u, sh + 0.45 * u}, {x - s - 0.05 * u, sh + 1.3 * u}, {x - s - 0.02 * u, sh + 1.9 * u})
                  .CubicTo({x - s, sh + 2.6 * u}, {x - b, height - 60.0}, {x - b, height + 6.0})
                  .LineTo({x, height + 6.0})
                  .Build();
  return Symmetric(left, x);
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
          Path strand = PathBuilder(p(1.2 + k, -1.1 + 0.4 * k))
                            .CubicTo(p(reach - 0.2 - k * 0.8, -0.4), p(reach - 0.5 - k * 0.4, 1.3), p(reach - 0.6 - k * 0.4, 2.8))
                            .Build();
          c.Stroke(strand, kThin, 0.6, look.hairLine, false, kTail);
        }
        Path shine = PathBuilder(p(1.55, -1.3)).CubicTo(p(reach - 0.5, -1.05), p(reach - 0.2, -0.2), p(reach - 0.25, 0.3)).Build();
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
      // The coat's collar stands up behind the head like a fan.
      Path fan = Symmetric(PathBuilder(f(0, -0.1))
                               .LineTo(f(-1.0, -0.35))
                               .QuadTo(f(-1.6, -1.3), f(-2.15, -2.05))
                               .CubicTo(f(-2.2, -0.6), f(-2.3, 0.6), f(-2.4, 1.8))
                               .LineTo(f(0, 1.8))
                               .Build(),
                           f.hx);
      CelShape(c, fan, Hex(0x8A2030), Hex(0x6A1424), look.clothLine, kBackHair, {0.1 * u, 0.1 * u});
      Path fanEdge = Symmetric(PathBuilder(f(0, 0.1)).LineTo(f(-1.0, -0.15)).QuadTo(f(-1.5, -1.0), f(-1.95, -1.6)).CubicTo(f(-1.98, -0.5), f(-2.05, 0.6), f(-2.2, 1.8)).LineTo(f(0, 1.8)).Build(), f.hx);
      c.Fill(fanEdge, look.cloth, kBackHair, kBackHair);
      c.Fill(Shifted(fanEdge, {0.1 * u, 0.15 * u}), Mix(look.cloth, kWhite, 0.1), kBackHair, kBackHair);
      Path bun = Ellipse(f(0.08, -2.05), 0.8 * u, 0.62 * u, 64);
      CelShape(c, bun, look.hairBase, look.hairShade, look.hairLine, kBackHair, {-0.08 * u, -0.12 * u});
      for (double a : {-0.5, 0.0, 0.5}) {
        Path wrap = PathBuilder(f(-0.55, -2.05 + a * 0.6)).QuadTo(f(0.1, -2.35 + a * 0.5), f(0.7, -1.95 + a * 0.7)).Build();
        c.Stroke(wrap, kThin, 0.8, look.hairLine, false, kBackHair);
      }
      Path pin = PathBuilder(f(-0.95, -2.45)).LineTo(f(0.95, -1.75)).Build();
      c.Stroke(pin, 0.11 * u, look.hairLine);
      c.Stroke(pin, 0.06 * u, look.accent);
      c.Fill(Ellipse(f(-0.95, -2.45), 0.09 * u, 0.09 * u), look.accent, kTrim);
      c.Stroke(Ellipse(f(-0.95, -2.45), 0.09 * u, 0.09 * u), kThin, look.hairLine, true);
      // Loose hair down the back, behind the collar.
      Path back = Symmetric(PathBuilder(f(0, -1.7))
                                .CubicTo(f(-0.9, -1.7), f(-1.3, -1.2), f(-1.28, -0.3))
                                .CubicTo(f(-1.25, 0.5), f(-1.15, 1.2), f(-0.9, 1.6))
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

void DrawBody(Canvas& c, const Frame& f, const Look& look, int height) {
  const double u = f.u, x = f.hx;
  const double sh = f.ey + look.shoulderDrop * u;
  const Path body = BodyShape(f, look, height);
  const Vec lit{0.22 * u, -0.05 * u};
  CelShape(c, body, look.cloth, look.clothShade, look.clothLine, kBody, lit);
  // Where the arms hang beside the chest.
  for (int side : {-1, 1}) {
    const double ax = x + side * (look.shoulderHalf - 0.62 * u);
    Path arm = PathBuilder({ax + side * 0.05 * u, sh + 1.1 * u})
                   .CubicTo({ax, sh + 1.8 * u}, {ax - side * 0.05 * u, sh + 2.6 * u}, {ax - side * 0.02 * u, height + 4.0})
                   .Build();
    c.Stroke(arm, kThin, 2.0, look.clothLine, false);
  }

  // The neck, with the chin's shadow.
  Path neck = PathBuilder(f(-0.36, 0.7)).LineTo(f(-0.38, 1.9)).QuadTo(f(0, 2.05), f(0.38, 1.9)).LineTo(f(0.36, 0.7)).Build();
  c.Fill(neck, kSkin, kNeck);
  c.Stroke(Path{f(-0.36, 0.7), f(-0.38, 1.88)}, kThin, kSkinLine);
  c.Stroke(Path{f(0.36, 0.7), f(0.38, 1.88)}, kThin, kSkinLine);
  Path chinShadow = PathBuilder(f(-0.5, 0.9)).QuadTo(f(0, 1.75), f(0.5, 0.9)).LineTo(f(0.5, 0.6)).LineTo(f(-0.5, 0.6)).Build();
  c.Fill(chinShadow, kSkinShade, kNeck, kNeck);

  switch (look.outfit) {
    case Outfit::SportsJacket: {
      // Open collar over a white shirt, white stripes down the sleeves, a zip.
      Path shirt = PathBuilder(f(-0.45, 1.8)).LineTo(f(0, 3.2)).LineTo(f(0.45, 1.8)).QuadTo(f(0, 2.05), f(-0.45, 1.8)).Build();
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
        const double sx = x + side * (look.shoulderHalf - 0.1 * u);
        Path stripe = PathBuilder({sx - side * 0.55 * u, sh - 0.05 * u})
                          .CubicTo({sx - side * 0.05 * u, sh + 0.1 * u}, {sx + side * 0.02 * u, sh + 1.2 * u}, {sx - side * 0.02 * u, height + 6.0})
                          .Build();
        c.Stroke(stripe, 0.2 * u, 0.24 * u, look.clothLine, false, kBody);
        c.Stroke(stripe, 0.14 * u, 0.18 * u, kWhite, false, kBody);
      }
      Path zip = PathBuilder(f(0.03, 3.25)).LineTo({x + 0.05 * u, height + 6.0}).Build();
      c.Stroke(zip, 0.12 * u, look.clothLine);
      c.Stroke(zip, 0.05 * u, Hex(0xD8DCE6));
      c.Fill(Ellipse(f(0.05, 3.45), 0.07 * u, 0.11 * u), Hex(0xE8E8EE), kTrim);
      c.Stroke(Ellipse(f(0.05, 3.45), 0.07 * u, 0.11 * u), kThin, look.clothLine, true);
      break;
    }
    case Outfit::Uniform: {
      // Buttoned blazer, white collar, a tie and the class representative's armband.
      Path shirt = PathBuilder(f(-0.42, 1.75)).LineTo(f(0, 3.0)).LineTo(f(0.42, 1.75)).QuadTo(f(0, 1.95), f(-0.42, 1.75)).Build();
      c.Fill(shirt, kWhite, kCloth, kBody);
      c.Stroke(shirt, kThin, look.clothLine, true);
      for (int side : {-1, 1}) {
        Path collar = PathBuilder(f(side * 0.38, 1.6)).LineTo(f(side * 0.62, 2.2)).LineTo(f(side * 0.08, 2.2)).Build();
        c.Fill(collar, kWhite, kCloth2);
        c.Fill(Shifted(collar, {side * 0.05 * u, 0.08 * u}), Hex(0xD6DCEA), kCloth2, kCloth2);
        c.Stroke(collar, kThin, look.clothLine, true);
        Path lapel = PathBuilder(f(side * 0.62, 1.85)).LineTo(f(side * 0.05, 3.05)).Build();
        c.Stroke(lapel, kThin, look.clothLine);
        const double ax = x + side * (look.shoulderHalf - 0.3 * u);
        if (side < 0) {
          Path band = PathBuilder({ax - 0.34 * u, sh + 1.3 * u})
                          .LineTo({ax + 0.36 * u, sh + 1.45 * u})
                          .LineTo({ax + 0.36 * u, sh + 1.95 * u})
                          .LineTo({ax - 0.34 * u, sh + 1.8 * u})
                          .Build();
          c.Fill(band, Hex(0xD8303A), kTrim, kBody);
          c.Stroke(Path{{ax - 0.2 * u, sh + 1.55 * u}, {ax + 0.25 * u, sh + 1.65 * u}}, 0.07 * u, Hex(0xFFE38A), false, kTrim);
        }
      }
      Path tie = PathBuilder(f(-0.1, 2.0)).LineTo(f(0.1, 2.0)).LineTo(f(0.16, 2.9)).LineTo(f(0, 3.1)).LineTo(f(-0.16, 2.9)).Build();
      c.Fill(tie, look.accent, kTrim);
      c.Fill(Shifted(tie, {0.06 * u, 0}), Mix(look.accent, look.clothLine, 0.35), kTrim, kTrim);
      c.Stroke(tie, kThin, look.clothLine, true);
      for (double by : {3.45, 4.05}) {
        c.Fill(Ellipse(f(0.12, by), 0.07 * u, 0.07 * u), Hex(0xD8C070), kTrim);
        c.Stroke(Ellipse(f(0.12, by), 0.07 * u, 0.07 * u), kThin, look.clothLine, true);
      }
      c.Stroke(Path{f(0, 3.05), {x - 0.02 * u, height + 6.0}}, kThin, look.clothLine);
      break;
    }
    case Outfit::Blazer: {
      // Open blazer over a beige vest, a big red ribbon at the collar.
      Path vestShape = {f(-0.5, 1.75), {x - 0.8 * u, height + 6.0}, {x + 0.8 * u, height + 6.0}, f(0.5, 1.75)};
      c.Fill(vestShape, Hex(0xE8D6B0), kCloth, kBody);
      c.Fill(Shifted(vestShape, {0.2 * u, 0}), Hex(0xCDB68C), kCloth, kCloth);
      Path shirt = PathBuilder(f(-0.42, 1.75)).LineTo(f(0, 2.6)).LineTo(f(0.42, 1.75)).QuadTo(f(0, 1.95), f(-0.42, 1.75)).Build();
      c.Fill(shirt, kWhite, kCloth2, kBody);
      c.Fill(shirt, kWhite, kCloth2, kCloth);
      c.Stroke(shirt, kThin, look.clothLine, true);
      for (int side : {-1, 1}) {
        Path edge = PathBuilder(f(side * 0.5, 1.75)).LineTo({x + side * 0.8 * u, height + 6.0}).Build();
        c.Stroke(edge, kLine, look.clothLine);
        Path lapel = PathBuilder(f(side * 0.52, 1.8)).LineTo(f(side * 1.05, 2.2)).LineTo(f(side * 0.72, 3.4)).Build();
        c.Stroke(lapel, kThin, look.clothLine);
        Path loop = PathBuilder(f(0, 2.2))
                        .CubicTo(f(side * 0.3, 1.85), f(side * 0.62, 1.95), f(side * 0.6, 2.25))
                        .CubicTo(f(side * 0.58, 2.5), f(side * 0.3, 2.5), f(0, 2.25))
                        .Build();
        c.Fill(loop, look.accent, kTrim);
        c.Fill(Shifted(loop, {0, -0.08 * u}), Hex(0xF25866), kTrim, kTrim);
        c.Stroke(loop, kThin, Hex(0x6A1018), true);
        Path tailEnd = PathBuilder(f(side * 0.05, 2.25)).LineTo(f(side * 0.32, 2.95)).LineTo(f(side * 0.18, 2.9)).LineTo(f(side * 0.12, 3.0)).LineTo(f(0, 2.3)).Build();
        c.Fill(tailEnd, look.accent, kTrim);
        c.Stroke(tailEnd, kThin, Hex(0x6A1018), true);
      }
      c.Fill(Ellipse(f(0, 2.24), 0.1 * u, 0.09 * u), Hex(0xC8283A), kTrim);
      c.Stroke(Ellipse(f(0, 2.24), 0.1 * u, 0.09 * u), kThin, Hex(0x6A1018), true);
      // The school crest on the breast pocket.
      c.Fill(Ellipse(f(-1.05, 3.35), 0.16 * u, 0.18 * u), Hex(0xE8C86A), kTrim, kBody);
      break;
    }
    case Outfit::Coat: {
      // A long coat, double-breasted, its high collar standing up to the jaw.
      for (int side : {-1, 1}) {
        Path collar = PathBuilder(f(side * 0.3, 0.95))
                          .CubicTo(f(side * 0.75, 0.7), f(side * 1.05, 0.8), f(side * 1.15, 1.0))
                          .LineTo(f(side * 1.2, 2.15))
                          .QuadTo(f(side * 0.7, 2.45), f(side * 0.05, 2.6))
                          .LineTo(f(side * 0.05, 1.95))
                          .Build();
        c.Fill(collar, look.cloth, kCloth2);
        c.Fill(Shifted(collar, {side * 0.06 * u, 0.05 * u}), Mix(look.cloth, kWhite, 0.12), kCloth2, kCloth2);
        Path lining = PathBuilder(f(side * 0.3, 0.95)).CubicTo(f(side * 0.75, 0.7), f(side * 1.05, 0.8), f(side * 1.15, 1.0)).LineTo(f(side * 1.08, 1.25)).QuadTo(f(side * 0.7, 1.05), f(side * 0.38, 1.25)).Build();
        c.Fill(lining, Hex(0xB02A3A), kTrim, kCloth2);
        c.Stroke(collar, kLine, look.clothLine, true);
        for (double by : {3.0, 3.7, 4.4}) {
          const Vec b = f(side * 0.45, by);
          c.Fill(Ellipse(b, 0.08 * u, 0.08 * u), look.accent, kTrim);
          c.Stroke(Ellipse(b, 0.08 * u, 0.08 * u), kThin, look.clothLine, true);
        }
        const double cx = x + side * (look.shoulderHalf - 0.15 * u);
        Path epaulette = PathBuilder({cx - side * 0.75 * u, sh - 0.05 * u}).LineTo({cx + side * 0.05 * u, sh + 0.25 * u}).Build();
        c.Stroke(epaulette, kThin, look.clothLine);
      }
      c.Stroke(Path{f(0.12, 2.6), {x + 0.18 * u, height + 6.0}}, kLine, look.clothLine);
      Path scarf = PathBuilder(f(-0.06, 1.95)).LineTo(f(0.06, 1.95)).LineTo(f(0.1, 2.55)).LineTo(f(-0.1, 2.55)).Build();
      c.Fill(scarf, Hex(0xB02A3A), kTrim);
      break;
    }
    case Outfit::Apron: {
      // A T-shirt with short sleeves (bare arms below), and an apron on top.
      for (int side : {-1, 1}) {
        const double ax = x + side * look.shoulderHalf;
        Path arm = PathBuilder({ax - side * 0.55 * u, sh + 1.45 * u})
                       .LineTo({ax + side * 0.03 * u, sh + 1.55 * u})
                       .CubicTo({ax, sh + 2.4 * u}, {x + side * look.bottomHalf, height - 50.0}, {x + side * look.bottomHalf, height + 6.0})
                       .LineTo({ax - side * 0.62 * u, height + 6.0})
                       .Build();
        c.Fill(arm, kSkin, kSkinArea, kBody);
        c.Fill(Shifted(arm, {-side * 0.15 * u, 0}), kSkinShade, kSkinArea, kSkinArea);
        Path sleeve = PathBuilder({ax - side * 0.6 * u, sh + 1.35 * u}).QuadTo({ax, sh + 1.6 * u}, {ax + side * 0.06 * u, sh + 1.5 * u}).Build();
        c.Stroke(sleeve, kLine, look.clothLine);
        Path strap = PathBuilder(f(side * 0.62, 1.9)).CubicTo(f(side * 1.0, 2.4), f(side * 1.05, 3.0), f(side * 0.95, 3.6)).Build();
        c.Stroke(strap, 0.3 * u, look.clothLine);
        c.Stroke(strap, 0.22 * u, Hex(0xC2503C));
      }
      Path collar = PathBuilder(f(-0.5, 1.75)).QuadTo(f(0, 2.45), f(0.5, 1.75)).Build();
      c.Stroke(collar, 0.14 * u, look.clothLine);
      c.Stroke(collar, 0.08 * u, look.clothShade);
      Path apron = {f(-1.05, 3.3), f(1.05, 3.3), {x + 1.2 * u, height + 6.0}, {x - 1.2 * u, height + 6.0}};
      c.Fill(apron, look.accent, kCloth, kBody);
      c.Fill(Shifted(apron, {0.25 * u, 0}), Hex(0xF2D9BC), kCloth, kCloth);
      c.Stroke(apron, kLine, look.clothLine, true);
      Path pocket = {f(-0.5, 4.3), f(0.5, 4.3), f(0.45, 5.2), f(-0.45, 5.2)};
      c.Stroke(pocket, kThin, Hex(0xC2503C), true, kCloth);
      // A little cake on the apron, the shop's sign.
      c.Fill(Ellipse(f(0, 3.75), 0.22 * u, 0.16 * u), Hex(0xF27A8A), kTrim);
      c.Stroke(Ellipse(f(0, 3.75), 0.22 * u, 0.16 * u), kThin, Hex(0x8A2A34), true);
      c.Fill(Ellipse(f(0.02, 3.6), 0.05 * u, 0.05 * u), Hex(0xE02030), kTrim);
      break;
    }
  }
}

// Eye in its own units: x points towards the nose, y down.
void DrawEye(Canvas& c, const Frame& f, const Look& look, const Expression& e, int side) {
  const double dir = side < 0 ? 1.0 : -1.0;
  const Vec centre = f(side * 0.45, 0.08);
  auto p = [&](double x, double y) { return Vec{centre.x + dir * x * f.u, centre.y + y * f.u}; };
  const double u = f.u;
  if (e.eyes == Eyes::HappyClosed) {
    Path arc = PathBuilder(p(-0.27, 0.1)).CubicTo(p(-0.18, -0.14), p(0.1, -0.16), p(0.21, 0.06)).Build();
    c.Stroke(arc, 0.04 * u, 0.085 * u, kLash);
    return;
  }
  if (e.eyes == Eyes::CalmClosed) {
    Path arc = PathBuilder(p(-0.28, 0.0)).CubicTo(p(-0.16, 0.13), p(0.08, 0.14), p(0.21, 0.02)).Build();
    c.Stroke(arc, 0.085 * u, 0.035 * u, kLash);
    c.Stroke(Path{p(-0.25, 0.05), p(-0.33, 0.12)}, 0.035 * u, 0.01 * u, kLash);
    c.Stroke(Path{p(-0.12, 0.11), p(-0.15, 0.19)}, 0.03 * u, 0.01 * u, kLash);
    return;
  }
  const double o = e.open;
  Path upper = PathBuilder(p(-0.31, 0.05)).CubicTo(p(-0.26, -0.22 * o), p(0.06, -0.3 * o), p(0.23, -0.1 * o)).Build();
  Path lower = PathBuilder(p(0.23, -0.1 * o)).CubicTo(p(0.24, 0.12), p(0.02, 0.27), p(-0.22, 0.22)).Build();
  Path sclera = Join(upper, lower);
  c.Fill(sclera, kWhite, kSclera);
  const double ir = e.iris;
  const Vec ic = p(-0.02 + e.lookX * (side < 0 ? 1 : -1) * dir, 0.03 + e.lookY);
  Path iris = Ellipse(ic, 0.19 * u * ir, 0.27 * u * ir);
  c.Fill(iris, Paint(look.irisDark, look.iris, ic - Vec{0, 0.22 * u}, ic + Vec{0, 0.2 * u}), kSclera, kSclera);
  c.Fill(Ellipse(ic + Vec{0, 0.12 * u * ir}, 0.13 * u * ir, 0.1 * u * ir), Mix(look.iris, kWhite, 0.4), kSclera, kSclera);
  c.Fill(Ellipse(ic, 0.085 * u * ir, 0.14 * u * ir), Mix(look.irisDark, kLash, 0.5), kSclera, kSclera);
  c.Stroke(iris, kThin, Mix(look.irisDark, kLash, 0.5), true, kSclera);
  // The lid's shadow across the top of the eye.
  Path shadowBand = Join(upper, Reversed(Shifted(upper, {0, 0.07 * u})));
  c.Fill(shadowBand, Mix(look.irisDark, Hex(0x605080), 0.6), kSclera, kSclera);
  c.Fill(Ellipse(ic + Vec{-0.07 * u * dir, -0.1 * u}, 0.06 * u, 0.07 * u), kWhite, kSclera, kSclera);
  c.Fill(Ellipse(ic + Vec{0.07 * u * dir, 0.12 * u}, 0.03 * u, 0.03 * u), kWhite, kSclera, kSclera);
  c.Stroke(upper, 0.11 * u, 0.04 * u, kLash);
  c.Stroke(Path{p(-0.31, 0.05), p(-0.4, 0.11)}, 0.065 * u, 0.015 * u, kLash);
  Path lowerLash = PathBuilder(p(-0.22, 0.22)).QuadTo(p(-0.05, 0.28), p(0.1, 0.23)).Build();
  c.Stroke(lowerLash, 0.03 * u, 0.012 * u, kSkinLine);
  if (e.tear) {
    Path tear = PathBuilder(p(-0.05, 0.24)).CubicTo(p(-0.1, 0.35), p(-0.13, 0.42), p(-0.08, 0.46)).CubicTo(p(-0.02, 0.48), p(0.0, 0.38), p(-0.05, 0.24)).Build();
    c.Fill(tear, Hex(0xBFE6FF), kFace);
    c.Stroke(tear, kThin * 0.8, Hex(0x4C8AC8), true);
  }
}

void DrawBrow(Canvas& c, const Frame& f, const Look& look, const Expression& e, int side) {
  const double inner = side * 0.2, outer = side * 0.72;
  const double yInner = -0.42 - e.browRaise + e.browTilt * 0.11;
  const double yOuter = -0.45 - e.browRaise - e.browTilt * 0.07;
  Path brow = PathBuilder(f(inner, yInner)).QuadTo(f((inner + outer) / 2, std::min(yInner, yOuter) - 0.07), f(outer, yOuter)).Build();
  const bool darkHair = look.hairBase.r + look.hairBase.g + look.hairBase.b < 240;
  c.Stroke(brow, 0.065 * f.u, 0.02 * f.u, darkHair ? Mix(look.hairBase, kSkinShade, 0.35) : Mix(look.hairLine, look.hairShade, 0.3));
}

void DrawMouth(Canvas& c, const Frame& f, const Expression& e) {
  const double u = f.u;
  switch (e.mouth) {
    case Mouth::Smile:
      c.Stroke(PathBuilder(f(-0.17, 0.88)).QuadTo(f(0, 1.0), f(0.17, 0.88)).Build(), 0.045 * u, kSkinLine);
      break;
    case Mouth::Calm:
      c.Stroke(PathBuilder(f(-0.12, 0.92)).QuadTo(f(0, 0.98), f(0.12, 0.92)).Build(), 0.04 * u, kSkinLine);
      break;
    case Mouth::BigSmile: {
      Path m = PathBuilder(f(-0.26, 0.84)).QuadTo(f(0, 0.9), f(0.26, 0.84)).CubicTo(f(0.22, 1.12), f(-0.22, 1.12), f(-0.26, 0.84)).Build();
      c.Fill(m, kMouthDark, kMouth);
      c.Fill(Ellipse(f(0, 1.1), 0.16 * u, 0.1 * u), kTongue, kMouth, kMouth);
      c.Stroke(m, 0.045 * u, kSkinLine, true);
      break;
    }
    case Mouth::Open: {
      Path m = Ellipse(f(0, 0.95), 0.1 * u, 0.13 * u, 32);
      c.Fill(m, kMouthDark, kMouth);
      c.Fill(Ellipse(f(0, 1.07), 0.08 * u, 0.06 * u), kTongue, kMouth, kMouth);
      c.Stroke(m, 0.04 * u, kSkinLine, true);
      break;
    }
    case Mouth::Pout: {
      Path m = PathBuilder(f(-0.15, 0.98)).QuadTo(f(0, 0.84), f(0.15, 0.98)).QuadTo(f(0, 0.93), f(-0.15, 0.98)).Build();
      c.Fill(m, kMouthDark, kMouth);
      c.Stroke(m, 0.04 * u, kSkinLine, true);
      break;
    }
    case Mouth::Frown:
      c.Stroke(PathBuilder(f(-0.14, 0.97)).QuadTo(f(0, 0.88), f(0.14, 0.97)).Build(), 0.04 * u, kSkinLine);
      break;
    case Mouth::Wavy:
      c.Stroke(PathBuilder(f(-0.18, 0.94)).CubicTo(f(-0.1, 0.86), f(-0.05, 0.86), f(0, 0.93)).CubicTo(f(0.05, 1.0), f(0.1, 1.0), f(0.18, 0.92)).Build(),
               0.04 * u, kSkinLine);
      break;
  }
}

void DrawFace(Canvas& c, const Frame& f, const Look& look, const Expression& e) {
  const double u = f.u;
  for (int side : {-1, 1}) {
    Path ear = Ellipse(f(side * 0.98, 0.2), 0.16 * u, 0.26 * u, 32);
    c.Fill(ear, kSkin, kSkinArea);
    c.Fill(Ellipse(f(side * 1.0, 0.22), 0.07 * u, 0.14 * u), kSkinShade, kSkinArea, kSkinArea);
    c.Stroke(ear, kThin, kSkinLine, true);
  }
  const Path face = FaceShape(f);
  c.Fill(face, kSkin, kFace);
  c.Stroke(face, kLine, kSkinLine, true);
  if (e.blush > 0) {
    for (int side : {-1, 1}) {
      const Vec cheek = f(side * 0.55, 0.52);
      c.Fill(Ellipse(cheek, 0.24 * u, 0.11 * u), Mix(kSkin, kBlushPink, std::min(1.0, 0.35 + 0.3 * e.blush)), kFace, kFace);
      if (e.blush > 1) {
        for (int k = -1; k <= 1; ++k) {
          const Vec a = cheek + Vec{(k * 0.11 + 0.04) * u, -0.06 * u};
          c.Stroke(Path{a, a + Vec{-0.07 * u, 0.12 * u}}, 0.03 * u, 0.015 * u, Hex(0xE0606A), false, kFace);
        }
      }
    }
  }
  c.Stroke(PathBuilder(f(0.02, 0.5)).LineTo(f(-0.02, 0.6)).Build(), 0.035 * u, 0.02 * u, Mix(kSkinLine, kSkin, 0.3));
  DrawMouth(c, f, e);
  for (int side : {-1, 1}) DrawEye(c, f, look, e, side);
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
      return {{{0.95, -0.6}, {0.85, -0.05}, {0.62, -0.75}, {0.42, -0.25}, {0.2, -0.8}, {0.02, -0.3}, {-0.15, -0.85},
               {-0.38, -0.22}, {-0.55, -0.75}, {-0.82, -0.1}, {-0.95, -0.6}},
              1.1, 0.75};
    case HairStyle::LongStraight:
      return {{{0.95, -0.6}, {0.8, -0.22}, {0.6, -0.62}, {0.38, -0.3}, {0.18, -0.64}, {0.0, -0.32}, {-0.18, -0.64},
               {-0.38, -0.3}, {-0.6, -0.62}, {-0.8, -0.22}, {-0.95, -0.6}},
              1.12, 1.6};
    case HairStyle::Bob:
      return {{{0.95, -0.55}, {0.82, -0.05}, {0.6, -0.65}, {0.35, -0.3}, {0.12, -0.78}, {-0.15, -0.32}, {-0.35, -0.85},
               {-0.6, -0.28}, {-0.72, -0.8}, {-0.88, -0.2}, {-0.95, -0.6}},
              1.22, 1.1};
    case HairStyle::Bun:
      return {{{0.95, -0.55}, {0.82, 0.1}, {0.55, -0.7}, {0.22, -0.5}, {0.05, -0.95}, {-0.12, -0.6}, {-0.4, -0.85},
               {-0.7, -0.2}, {-0.8, -0.7}, {-0.9, 0.2}, {-0.95, -0.55}},
              1.08, 1.3};
    case HairStyle::Ponytail:
      return {{{0.95, -0.6}, {0.8, -0.12}, {0.58, -0.7}, {0.4, -0.3}, {0.2, -0.82}, {0.0, -0.2}, {-0.2, -0.78},
               {-0.42, -0.3}, {-0.6, -0.72}, {-0.82, -0.08}, {-0.95, -0.6}},
              1.1, 0.7};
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
    const Vec ctrl = down ? Vec{a.x + (z.x - a.x) * 0.2, a.y + (z.y - a.y) * 0.75} : Vec{a.x + (z.x - a.x) * 0.75, a.y + (z.y - a.y) * 0.15};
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
    c.Stroke(PathBuilder(root).QuadTo(Lerp(root, tip, 0.5) + Vec{0.05 * u, 0}, tip - Vec{0, 0.12 * u}).Build(), 0.6, kThin,
             look.hairLine, false, kHair);
  }

  switch (look.hair) {
    case HairStyle::TwinTails:
      for (int side : {-1, 1}) {
        Path tie = Ellipse(f(side * 1.05, -1.2), 0.2 * u, 0.2 * u, 32);
        c.Fill(tie, Hex(0xE8404A), kTrim);
        c.Fill(Ellipse(f(side * 1.02, -1.25), 0.1 * u, 0.1 * u), Hex(0xFF7A80), kTrim, kTrim);
        c.Stroke(tie, kThin, Hex(0x6A1018), true);
      }
      c.Stroke(PathBuilder(f(0.1, -1.74)).QuadTo(f(0.3, -2.05), f(0.55, -1.95)).Build(), 0.06 * u, 0.02 * u, look.hairLine);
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
        Path lock = PathBuilder(f(side * 1.0, -0.2)).CubicTo(f(side * 1.05, 0.5), f(side * 0.95, 1.0), f(side * 1.02, 1.45)).CubicTo(f(side * 0.9, 1.0), f(side * 0.82, 0.4), f(side * 0.86, -0.2)).Build();
        CelShape(c, lock, look.hairBase, look.hairShade, look.hairLine, kHair, {-side * 0.04 * u, -0.1 * u}, kThin);
      }
      break;
    case HairStyle::Ponytail:
      c.Stroke(PathBuilder(f(-0.05, -1.74)).CubicTo(f(-0.1, -2.1), f(0.3, -2.05), f(0.35, -1.85)).Build(), 0.07 * u, 0.02 * u, look.hairLine);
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
  return {static_cast<int>(hx - 1.1 * look.u), static_cast<int>(look.eyeLine - 0.75 * look.u),
          static_cast<int>(hx + 1.1 * look.u) + 1, static_cast<int>(look.eyeLine + 1.3 * look.u) + 1};
}

void DrawCharacter(Canvas& canvas, int index, int pose) {
  const CharacterSheet& sheet = Characters()[static_cast<std::size_t>(index)];
  const Look look = LookOf(index);
  const Expression e = ExpressionOf(pose);
  const Frame f{sheet.width / 2.0, look.eyeLine, look.u};
  DrawBackHair(canvas, f, look, sheet.width, sheet.height);
  DrawBody(canvas, f, look, sheet.height);
  DrawFace(canvas, f, look, e);
  DrawFrontHair(canvas, f, look);
  for (int side : {-1, 1}) DrawBrow(canvas, f, look, e, side);
  if (look.hair == HairStyle::LongStraight) DrawGlasses(canvas, f);
}

}  // namespace velmora::tools
