// back00: the dark between scenes, a memory and the epilogue. Not a flat black:
// a deep blue night that breathes a little, and stays dark under white text.
#include "noise.h"
#include "scenes.h"

namespace velmora::back_gen {

void PaintDarkness(Canvas& canvas) {
  const Rgb deep = Hex(0x070a16);
  const Rgb mist = Hex(0x141c34);
  canvas.Shade([&](float x, float y, Rgb) {
    // Slow drifting haze, faintly lighter towards the upper middle.
    const float haze = Fbm(x / 220.0F, y / 160.0F, 4, 11U);
    const float dx = (x - 300.0F) / 420.0F;
    const float dy = (y - 200.0F) / 360.0F;
    const float centre = std::max(0.0F, 1.0F - (dx * dx + dy * dy));
    return Lerp(deep, mist, Clamp01(centre * 0.45F + (haze - 0.5F) * 0.5F));
  });
  canvas.Vignette(0.75F, 0.55F);
  canvas.Grain(0.018F, 3U);
}

}  // namespace velmora::back_gen
