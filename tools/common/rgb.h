// The generators' one colour: float RGB in display (sRGB-like) values 0..1, as a
// painter mixes them, with the palette's 0xRRGGBB and piecewise-linear ramps.
#pragma once

#include <cstdint>
#include <span>

namespace velmora::paint {

struct Rgb {
  float r = 0.0F;
  float g = 0.0F;
  float b = 0.0F;
};

constexpr Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
constexpr Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
constexpr Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
constexpr Rgb Lerp(Rgb a, Rgb b, float t) { return a + (b - a) * t; }

// 0xRRGGBB, as a painter would pick it from a palette.
constexpr Rgb Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0F, static_cast<float>((rgb >> 8) & 0xFF) / 255.0F,
          static_cast<float>(rgb & 0xFF) / 255.0F};
}

struct Stop {
  float t = 0.0F;
  Rgb colour;
};

// Piecewise-linear colour ramp; t outside the stops takes the end colours, and
// two stops at one t make a hard edge there.
constexpr Rgb SampleStops(std::span<const Stop> stops, float t) {
  if (t <= stops.front().t) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].t) {
      const float span = stops[i].t - stops[i - 1].t;
      const float k = span > 0.0F ? (t - stops[i - 1].t) / span : 1.0F;
      return Lerp(stops[i - 1].colour, stops[i].colour, k);
    }
  }
  return stops.back().colour;
}

}  // namespace velmora::paint
