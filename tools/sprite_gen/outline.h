// How each pixel of a sprite takes part in the stage's bitwise compositing,
// decided from how much of it the figure covers.
//
// On a gray mask pixel the screen becomes pose XOR (gray AND NOT screen): a
// mixture of bits, not a blend. So the border uses only two kinds of gray:
// a dark one (set bits only among the low four) where the pixel is mostly
// figure, which leaves the pose almost untouched, and a light one (clear bits
// only among the low four) over a white pose where it is mostly surround,
// which leaves the screen almost untouched.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::sprite_gen {

enum class Edge : std::uint8_t {
  Surround,  // white mask, white pose
  Light,     // light gray mask, white pose: the screen shows
  Dark,      // dark gray mask: the pose shows
  Inside,    // black mask: the pose shows
  Pinhole,   // inside the figure but left uncovered by every shape: filled
};

// `coverage` holds, row by row, how many of `full` samples of each pixel the
// figure covers. Uncovered patches that do not touch the bitmap's edge and
// are at most `widestPinhole` pixels count as part of the figure.
std::vector<Edge> ClassifyEdges(int width, int height, const std::vector<int>& coverage, int full, int widestPinhole);

// Widens the border by one ring of pixels: the figure's outermost fully
// covered pixels become dark gray, or the surround's innermost become light
// gray. Neither changes what the composite shows by more than the low bits;
// the rings only bring the border's share of the mask where it is wanted.
void WidenBorder(int width, int height, bool inward, std::vector<Edge>& edges);

// The mask's gray level for a pixel of that kind and coverage.
std::uint8_t MaskLevel(Edge edge, int coverage, int full);

}  // namespace velmora::sprite_gen
