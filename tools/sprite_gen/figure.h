// What the parts of a figure (hair, body, face) share: the region ids that
// keep shading inside its part, the frame that places a part around the
// eyes, and the common colours and strokes.
#pragma once

#include <cstdint>

#include "painter.h"

namespace velmora::sprite_gen {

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
  kSleeve,
};

// Positions in units of u around the point between the eyes.
struct Frame {
  double hx;
  double ey;
  double u;
  Vec operator()(double x, double y) const { return {hx + x * u, ey + y * u}; }
};

inline const Colour kSkin = Hex(0xFFE9DC);
inline const Colour kSkinShade = Hex(0xF5C7B4);
inline const Colour kSkinLine = Hex(0x8A4E45);
inline const Colour kWhite = Hex(0xFFFFFF);

constexpr double kLine = 2.4;
constexpr double kThin = 1.4;

inline Path Shifted(const Path& path, Vec by) {
  Path out = path;
  for (Vec& v : out) v = v + by;
  return out;
}

// Fills a shape in its shade colour, paints the lit part by shifting the
// shape towards the light, and outlines it.
inline void CelShape(Canvas& c, const Path& shape, Colour base, Colour shade, Colour line, std::uint8_t id,
                     Vec litShift, double lineWidth = kLine) {
  c.Fill(shape, shade, id);
  c.Fill(Shifted(shape, litShift), base, id, id);
  c.Stroke(shape, lineWidth, line, true);
}

// A symmetric shape from its left half, given from the top centre down to the bottom centre.
inline Path Symmetric(const Path& leftHalf, double axis) { return Join(leftHalf, MirrorX(leftHalf, axis)); }

}  // namespace velmora::sprite_gen
