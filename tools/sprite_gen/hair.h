// Hair: what lies behind the head and shoulders, and the fringe and locks
// drawn over the face.
#pragma once

#include "figure.h"
#include "painter.h"

namespace velmora::sprite_gen {

enum class HairStyle { TwinTails, LongStraight, Bob, Bun, Ponytail };

struct HairLook {
  HairStyle style;
  Colour base, shade, light, line;
};

void DrawBackHair(Canvas& c, const Frame& f, const HairLook& look, int width, int height);
void DrawFrontHair(Canvas& c, const Frame& f, const HairLook& look);

}  // namespace velmora::sprite_gen
