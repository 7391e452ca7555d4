// Bodies: the shoulders, arms and clothes under each face.
#pragma once

#include "figure.h"
#include "painter.h"

namespace velmora::sprite_gen {

enum class Outfit { ClubShirt, SummerUniform, SummerDress, Coat, Apron };

struct BodyLook {
  Outfit outfit;
  double shoulderHalf;  // pixels from the midline to the outside of the shoulder
  double bottomHalf;    // and to the outside of the arm at the bitmap's bottom
  double shoulderDrop;  // the top of the shoulders below the eyes, in units of u
  Colour cloth, clothShade, clothLine;
  Colour accent;
};

// What the body needs to know of the face above it.
struct Neckline {
  double chin;  // the chin's depth below the eyes, in units of u
};

void DrawBody(Canvas& c, const Frame& f, const BodyLook& look, const Neckline& neck, int height);

}  // namespace velmora::sprite_gen
