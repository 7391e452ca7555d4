// The upper body's landmarks and the shapes the clothes are drawn on: shared
// by the body and the outfits over it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "bodies.h"

namespace velmora::sprite_gen {

// The landmarks of the upper body, in pixels.
struct Torso {
  double x, u;
  double neckY;   // where the slope of the shoulders leaves the neck
  double sh;      // the top of the shoulders
  double s, b;    // half widths at the shoulders and at the bottom
  double bottom;  // a little below the bitmap, so that no edge shows there

  // A point `out` pixels from the midline towards `side` (-1 left, 1 right).
  Vec P(int side, double out, double y) const { return {x + side * out, y}; }
  Vec ShoulderTop(int side) const { return P(side, s - 0.48 * u, sh); }
  Vec Deltoid(int side) const { return P(side, s + 0.06 * u, sh + 0.85 * u); }
  Vec Armpit(int side) const { return P(side, s - 0.68 * u, sh + 1.25 * u); }
  // How far out the inside of the arm lies at height y.
  double InnerOut(double y) const {
    const double t = std::clamp((y - (sh + 1.25 * u)) / (bottom - (sh + 1.25 * u)), 0.0, 1.0);
    return (s - 0.69 * u) + (b - s - 0.11 * u) * t;
  }
};

Torso TorsoOf(const Frame& f, const BodyLook& look, int height);
// The body and both arms in one outline.
Path Silhouette(const Torso& t);
// The inside line of an arm, from the armpit down.
Path InnerArm(const Torso& t, int side);
// One arm, from the top of the shoulder round to the armpit.
Path Arm(const Torso& t, int side);
// A crease: a curved stroke that thins out towards its end.
void Fold(Canvas& c, Vec a, Vec ctrl, Vec z, Colour colour, std::uint8_t within, double width = 1.8);
// A crease in the cloth: its shadow line, with the lit ridge beside it.
void Crease(Canvas& c, Vec a, Vec ctrl, Vec z, const BodyLook& look, std::uint8_t within, double width = 1.8);
// Short sleeves ending at height `hem`: below it the arms are bare.
void ShortSleeves(Canvas& c, const Torso& t, const BodyLook& look, double hem);
// The clothes over the torso and arms.
void DrawOutfit(Canvas& c, const Frame& f, const Torso& t, const BodyLook& look);

}  // namespace velmora::sprite_gen
