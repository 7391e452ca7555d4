// Real Japanese lettering for the backgrounds' signs: a line of text set in
// the build's Japanese face through FreeType, kept as coverage, and painted
// onto a flat board anywhere in a scene's perspective.
#pragma once

#include <string_view>
#include <vector>

#include "canvas.h"
#include "scene_kit.h"

namespace velmora::back_gen {

// Coverage 0..1 of the set text, rows top-down.
struct Lettering {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  // Bilinear coverage at (u, v) in 0..1 across and down; zero outside.
  float At(float u, float v) const;
};

enum class Direction { Across, Down };

// Sets UTF-8 text in cells of `em` pixels, across or down (one character
// under the next, as on a hanging sign). Throws when the face cannot be read.
Lettering SetText(std::string_view utf8, int em, Direction direction);

// A board in the world: origin is the text's top-left corner, across and down
// are the world vectors of its full width and height.
struct Board {
  Vec3 origin;
  Vec3 across;
  Vec3 down;
};

// Paints the lettering onto the board as the camera sees it, in ink.
void PaintLettering(Canvas& canvas, const Camera& camera, const Board& board, const Lettering& text, Rgb ink);

}  // namespace velmora::back_gen
