// Faces: each character's own outline, eyes, brows, nose and mouth, and the
// expressions the poses put on them.
#pragma once

#include "figure.h"
#include "painter.h"

namespace velmora::sprite_gen {

enum class Nose { Dot, Line, Long, Button, Pointed };
enum class Brows { Straight, Arched, Angled, Soft };
// How the resting mouth sits: a plain curve, a cat-like mouth with a fang,
// a small prim line, or drawn lips.
enum class Smile { Curve, Fang, Prim, Lips };
enum class Mouth { Smile, BigSmile, Open, Pout, Frown, Wavy, Calm };
enum class Eyes { Open, HappyClosed, CalmClosed };

// One character's face, in units of u around the point between the eyes.
struct FaceLook {
  // The outline: half width at the cheekbones, half width and height where
  // the jaw turns towards the chin, the chin's depth, and how pointed it is (0 to 1).
  double cheek, jaw, jawY, chin, chinPoint;
  // The eyes: the centre's distance from the midline, width and height
  // scales, how far the outer corner lifts (negative droops), the iris's
  // scale, how heavy the upper lid hangs (0 to 1), how many catch-lights.
  double eyeX, eyeW, eyeH, tilt, iris, lid;
  int sparkles;
  bool longLashes;
  // The brows: their shape, height above the eyes, thickness, arch, inner
  // and outer end, and how far the outer end falls.
  Brows brows;
  double browY, browWidth, browArch, browIn, browOut, browDroop;
  Nose nose;
  Smile smile;
  double mouthWidth, mouthY;
  double cheekTint;  // the blush of the resting face
  bool mole;
  Colour iris1, iris2, brow;  // iris light and dark, brows
};

// What a pose does to a face.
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

Path FaceShape(const Frame& f, const FaceLook& look);
// Ears, the face and its features; the brows come later, over the fringe.
void DrawFace(Canvas& c, const Frame& f, const FaceLook& look, const Expression& e);
void DrawBrows(Canvas& c, const Frame& f, const FaceLook& look, const Expression& e);
// Thin rimmed glasses over the eyes.
void DrawGlasses(Canvas& c, const Frame& f);

// How far, in units, the parts that change with the pose reach.
constexpr double kFaceHalfWidth = 1.15;
constexpr double kFaceTop = -0.85;
constexpr double kFaceBottom = 1.45;

}  // namespace velmora::sprite_gen
