// Paints the program's icon: a red paper lantern glowing over the harbour at
// night, the festival the story ends with. Resolution-independent, drawn per size.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::icon_gen {

// size * size pixels of 8-bit RGBA, straight alpha, rows top to bottom. Thin
// strokes never get thinner than about a pixel and fine detail is left out at
// small sizes, so that the lantern still reads at 48 px.
std::vector<std::uint8_t> PaintLanternIcon(int size);

}  // namespace velmora::icon_gen
