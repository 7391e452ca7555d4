#include "characters.h"

#include <cmath>

#include "bodies.h"
#include "faces.h"
#include "figure.h"
#include "hair.h"

namespace velmora::sprite_gen {

namespace {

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
    {HairStyle::TwinTails, 60, 120,
     Hex(0xF6CD72), Hex(0xD99B45), Hex(0xFFF1C4), Hex(0x7A4A1C),
     {Outfit::ClubShirt, 114, 140, 2.2, Hex(0x2F6BD8), Hex(0x2450A8), Hex(0x15285A), Hex(0xFFFFFF)},
     // Round and open: a round face with a wide jaw, big round eyes, thick brows
     // that rise with a kink, a dot of a nose, a wide cat-like mouth with a fang.
     {.cheek = 1.06, .jaw = 0.76, .jawY = 0.9, .chin = 1.26, .chinPoint = 0.1,
      .eyeX = 0.46, .eyeW = 1.14, .eyeH = 1.3, .tilt = 0.04, .iris = 1.16, .lid = 0, .sparkles = 2, .longLashes = false,
      .brows = Brows::Angled, .browY = 0.4, .browWidth = 0.1, .browArch = 0.09, .browIn = 0.2, .browOut = 0.66,
      .browDroop = 0.02, .nose = Nose::Dot, .smile = Smile::Fang, .mouthWidth = 1.2, .mouthY = 0.9, .cheekTint = 0, .mole = false,
      .iris1 = Hex(0xF0A030), .iris2 = Hex(0x8A4A10), .brow = {}}},
    // Nesra: long straight black hair, blue eyes, glasses, a neat uniform.
    {HairStyle::LongStraight, 60, 112,
     Hex(0x34364A), Hex(0x1E1F2E), Hex(0x7A80A8), Hex(0x0E0E18),
     {Outfit::SummerUniform, 160, 168, 1.75, Hex(0xF7F8FB), Hex(0xD3DAE8), Hex(0x3A4260), Hex(0x2F7A5A)},
     // Neat and narrow: a long oval face to a fine pointed chin, narrow lifted
     // eyes, straight thin level brows, a thin straight nose, a small prim mouth.
     {.cheek = 0.94, .jaw = 0.5, .jawY = 1.08, .chin = 1.5, .chinPoint = 0.92,
      .eyeX = 0.46, .eyeW = 1.06, .eyeH = 0.68, .tilt = 0.18, .iris = 0.84, .lid = 0.15, .sparkles = 1, .longLashes = false,
      .brows = Brows::Straight, .browY = 0.36, .browWidth = 0.045, .browArch = 0.0, .browIn = 0.16, .browOut = 0.76,
      .browDroop = 0.0, .nose = Nose::Line, .smile = Smile::Prim, .mouthWidth = 0.8, .mouthY = 0.98, .cheekTint = 0, .mole = false,
      .iris1 = Hex(0x3F7FE0), .iris2 = Hex(0x173C8A), .brow = {}}},
    // Ilvi: a chestnut bob with a side clip, green eyes, a blazer and ribbon.
    {HairStyle::Bob, 60, 112,
     Hex(0xB0683A), Hex(0x83452A), Hex(0xE2A274), Hex(0x4A2414),
     {Outfit::SummerDress, 165, 180, 1.75, Hex(0xCFEAF7), Hex(0x9DCBE6), Hex(0x2F5F80), Hex(0xE03A48)},
     // Bright: a heart-shaped face, full at the cheeks to a small chin, tall eyes
     // lifted at the corners with three catch-lights, high arched brows, a small
     // pointed nose, a ready smile.
     {.cheek = 1.03, .jaw = 0.56, .jawY = 0.94, .chin = 1.38, .chinPoint = 0.7,
      .eyeX = 0.45, .eyeW = 1.06, .eyeH = 1.12, .tilt = 0.16, .iris = 1.02, .lid = 0, .sparkles = 3, .longLashes = false,
      .brows = Brows::Arched, .browY = 0.45, .browWidth = 0.06, .browArch = 0.11, .browIn = 0.2, .browOut = 0.72,
      .browDroop = 0.03, .nose = Nose::Pointed, .smile = Smile::Curve, .mouthWidth = 1.1, .mouthY = 0.92, .cheekTint = 0, .mole = false,
      .iris1 = Hex(0x3FB062), .iris2 = Hex(0x15602E), .brow = {}}},
    // Rusa: silver hair in a bun, red eyes, a long travelling coat.
    {HairStyle::Bun, 66, 124,
     Hex(0xDCE2EC), Hex(0xA9B2C6), Hex(0xFFFFFF), Hex(0x4A5066),
     // Warm grey-brown wool, horn buttons.
     {Outfit::Coat, 172, 184, 1.9, Hex(0x8C7A68), Hex(0x6B5B4D), Hex(0x33281F), Hex(0xC8B48A)},
     // A young woman's: a longer face with a defined jaw, long eyes under heavy
     // lids, long thin brows, a long straight nose, drawn lips.
     {.cheek = 0.95, .jaw = 0.48, .jawY = 1.15, .chin = 1.58, .chinPoint = 0.75,
      .eyeX = 0.46, .eyeW = 1.16, .eyeH = 0.86, .tilt = 0.08, .iris = 0.9, .lid = 0.75, .sparkles = 1, .longLashes = true,
      .brows = Brows::Arched, .browY = 0.44, .browWidth = 0.035, .browArch = 0.06, .browIn = 0.24, .browOut = 0.84,
      .browDroop = 0.08, .nose = Nose::Long, .smile = Smile::Lips, .mouthWidth = 0.9, .mouthY = 1.04, .cheekTint = 0, .mole = true,
      .iris1 = Hex(0xD8343C), .iris2 = Hex(0x6A0E16), .brow = {}}},
    // Quenna: an orange ponytail, brown eyes, an apron over a T-shirt.
    {HairStyle::Ponytail, 60, 122,
     Hex(0xF58A3A), Hex(0xD0642A), Hex(0xFFC48A), Hex(0x6A2A10),
     {Outfit::Apron, 165, 172, 1.95, Hex(0x62B8A8), Hex(0x3E8A7C), Hex(0x1C4A42), Hex(0xFFF4E2)},
     // Soft and round: full cheeks, a round chin, gentle eyes that droop at the
     // corners, short soft brows, a button nose, a small smile.
     {.cheek = 1.08, .jaw = 0.78, .jawY = 0.88, .chin = 1.28, .chinPoint = 0.05,
      .eyeX = 0.45, .eyeW = 1.04, .eyeH = 1.05, .tilt = -0.2, .iris = 1.08, .lid = 0, .sparkles = 2, .longLashes = false,
      .brows = Brows::Soft, .browY = 0.4, .browWidth = 0.09, .browArch = 0.05, .browIn = 0.24, .browOut = 0.6,
      .browDroop = 0.08, .nose = Nose::Button, .smile = Smile::Curve, .mouthWidth = 0.8, .mouthY = 0.9, .cheekTint = 0.12, .mole = false,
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
  const HairLook hair{look.hair, look.hairBase, look.hairShade, look.hairLight, look.hairLine};
  DrawBackHair(canvas, f, hair, sheet.width, sheet.height);
  DrawBody(canvas, f, look.body, {look.face.chin}, sheet.height);
  DrawFace(canvas, f, look.face, e);
  DrawFrontHair(canvas, f, hair);
  DrawBrows(canvas, f, look.face, e);
  if (look.hair == HairStyle::LongStraight) DrawGlasses(canvas, f);
}

}  // namespace velmora::sprite_gen
