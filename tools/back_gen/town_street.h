// The street of Velmora in one-point perspective, shared by the day street and
// the rainy night street: ground, houses and shops along both sides.
#pragma once

#include <array>
#include <vector>

#include "canvas.h"
#include "scene_kit.h"

namespace velmora::back_gen {

struct StreetLook {
  Rgb ambient;     // multiplies every wall colour: daylight or night
  Rgb sunSide;     // extra light on the walls that face the sun (left side)
  Rgb windowDark;  // glass that reflects the sky
  Rgb windowLit;   // a lit room
  float litShare;  // how many windows are lit
  Rgb stone;       // the street's paving setts
  Rgb gutter;      // the drain channel stones along each side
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
// Strings of paper lanterns along the eaves of both sides. Nearer than
// bareUntil[side] (left, right) the wire is still bare and a stepladder stands
// where the hanging got to; lit 0..1. Returns the lanterns' centres and sizes.
std::vector<StreetLight> StreetLanterns(Canvas& canvas, const Camera& camera, const StreetLook& look, float lit,
                                        const std::array<float, 2>& bareUntil);
// Pole positions along the right side of the street, far first.
std::vector<float> StreetPoleDepths();
constexpr float kStreetPoleX = 4.6F;

}  // namespace velmora::back_gen
