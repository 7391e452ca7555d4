// Shared pieces of scenery for the backgrounds: a pinhole camera for perspective,
// boxes, clouds, stars, foliage and hanging wires.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "canvas.h"

namespace velmora::back_gen {

struct Vec3 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;
};

// Looks along +z from (x, height, 0); y is up in the world and down on screen.
struct Camera {
  float focal = 400.0F;
  float centreX = 320.0F;
  float horizonY = 240.0F;
  float height = 1.6F;
  float x = 0.0F;

  Vec2 Project(Vec3 p) const;
  // Clipped against a near plane, so shapes may reach behind the viewer.
  std::vector<Vec2> ProjectPolygon(std::span<const Vec3> points) const;
  void Fill(Canvas& canvas, std::initializer_list<Vec3> points, Rgb colour, float alpha = 1.0F) const;
  // Screen size of a world length at depth z.
  float Scale(float z) const { return focal / z; }
};

struct BoxColours {
  Rgb top;
  Rgb front;
  Rgb side;
};

// The faces of an axis-aligned box that face the camera, far faces first.
void DrawBox(Canvas& canvas, const Camera& camera, Vec3 lo, Vec3 hi, const BoxColours& colours);

struct CloudStyle {
  Rgb lit;
  Rgb shadow;
  float coverage = 0.5F;  // 0 clear .. 1 overcast
  float scaleX = 180.0F;
  float scaleY = 60.0F;
  float opacity = 1.0F;
};

// Soft clouds between rows y0 and y1, thinning towards both edges of the band.
void Clouds(Canvas& canvas, float y0, float y1, const CloudStyle& style, std::uint32_t seed);

// count stars above row yMax; a few bright ones get a halo.
void Stars(Canvas& canvas, int count, float yMax, float brightness, std::uint32_t seed);

// A cluster of leafy blobs inside an ellipse, lit from the upper left.
void Foliage(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb dark, Rgb light, int blobs,
             std::uint32_t seed);

// Points of a wire hanging between a and b with the given sag in pixels.
std::vector<Vec2> Catenary(Vec2 a, Vec2 b, float sag, int segments = 24);

// A round paper festival lantern centred at `at`, `size` pixels from centre to
// rim. An unlit one is paper in the light around it (ambient); lit (0..1) makes
// the paper glow from inside and throws light around it.
void PaperLantern(Canvas& canvas, Vec2 at, float size, Rgb paper, Rgb ambient, float lit);

}  // namespace velmora::back_gen

namespace velmora::back_gen {

// The lone tree on the hill, flat against a bright or night sky.
void TreeSilhouette(Canvas& canvas, float baseX, float baseY, float height, Rgb colour, std::uint32_t seed);

// The hill's crest line at x, shared by the sunset and the starry night.
float HillCrest(float x);

}  // namespace velmora::back_gen
