#include "scenes.h"

namespace velmora::back_gen {

void PaintFestivalNight(Canvas& canvas) { canvas.VerticalGradient(0, 480, {{0, Hex(0x808080)}, {1, Hex(0x202020)}}); }

}  // namespace velmora::back_gen
