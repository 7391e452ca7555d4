// The street of Velmora in one-point perspective, shared by the day street and
// the rainy night street: ground, houses and shops along both sides.
#pragma once

#include <vector>

#include "canvas.h"
#include "scene_kit.h"

namespace velmora::back_gen {

struct StreetLook {
  Rgb ambient;       // multiplies every wall colour: daylight or night
  Rgb sunSide;       // extra light on the walls that face the sun (left side)
  Rgb windowDark;    // glass that reflects the sky
  Rgb windowLit;     // a lit room
  float litShare;    // how many windows are lit
  Rgb road;
  Rgb pavement;
  Rgb marking;
};

struct StreetLight {
  Vec2 at;
  float size;
  Rgb colour;
};

Camera StreetCamera();
void StreetGround(Canvas& canvas, const Camera& camera, const StreetLook& look);
// Returns the lit windows and shop fronts, nearest last, for glows and reflections.
std::vector<StreetLight> StreetHouses(Canvas& canvas, const Camera& camera, const StreetLook& look);
// Pole positions along the right side of the street, far first.
std::vector<float> StreetPoleDepths();
constexpr float kStreetPoleX = 4.6F;

}  // namespace velmora::back_gen
