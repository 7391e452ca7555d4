// The five characters of the sprite set, drawn with the painter: one
// silhouette each, and a face per pose.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "painter.h"

namespace velmora::sprite_gen {

struct CharacterSheet {
  std::string_view code;
  std::string_view maskName;
  int width;
  int height;
  std::vector<int> poses;
  double greyShare;  // of the mask, per cent: how wide its border is drawn
};

const std::array<CharacterSheet, 5>& Characters();

// Paints character `index` in `pose` onto the canvas (only inside its clip).
void DrawCharacter(Canvas& canvas, int index, int pose);

// The part of the bitmap that differs from one pose to the next.
PixelRect FaceRect(int index);

}  // namespace velmora::sprite_gen
