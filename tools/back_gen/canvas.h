// A small float RGB painting surface for the background generator: anti-aliased
// shapes, gradients, glows and blending, all in display (sRGB-like) values 0..1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "common/rgb.h"

namespace velmora::back_gen {

using paint::Hex;
using paint::Lerp;
using paint::Rgb;
using paint::SampleStops;
using paint::Stop;

struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
inline float SmoothStep(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0F - 2.0F * t);
}

enum class Blend { Normal, Add, Multiply, Screen };

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Clamped read, so that reflections and blurs may look past the edges.
  Rgb Sample(int x, int y) const;

  void Plot(int x, int y, Rgb colour, float alpha, Blend mode = Blend::Normal);

  // Calls paint(x, y, old) -> new for every pixel, pixel centres at +0.5.
  template <class Paint>
  void Shade(Paint&& paint) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        Rgb& p = At(x, y);
        p = paint(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F, p);
      }
    }
  }

  // Rows y0..y1 take the ramp from top (t = 0) to bottom (t = 1).
  void VerticalGradient(float y0, float y1, std::span<const Stop> stops);
  void VerticalGradient(float y0, float y1, std::initializer_list<Stop> stops) {
    VerticalGradient(y0, y1, std::span<const Stop>(stops.begin(), stops.size()));
  }

  // Non-zero winding fill with 4 sub-scanlines and exact horizontal coverage;
  // cover(x, y, coverage) is called for each touched pixel.
  template <class Cover>
  void Rasterize(std::span<const Vec2> points, Cover&& cover);

  void FillPolygon(std::span<const Vec2> points, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal);
  void FillPolygon(std::initializer_list<Vec2> points, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal) {
    FillPolygon(std::span<const Vec2>(points.begin(), points.size()), colour, alpha, mode);
  }
  // Polygon whose colour comes from shader(x, y).
  template <class Shader>
  void ShadePolygon(std::span<const Vec2> points, Shader&& shader, float alpha = 1.0F) {
    Rasterize(points, [&](int x, int y, float c) {
      Plot(x, y, shader(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F), c * alpha);
    });
  }
  void FillRect(float x0, float y0, float x1, float y1, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal);
  void FillCircle(float cx, float cy, float r, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal) {
    FillEllipse(cx, cy, r, r, colour, alpha, mode);
  }
  // A round-capped stroke of the given width.
  void Line(Vec2 a, Vec2 b, float width, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal);
  void Polyline(std::span<const Vec2> points, float width, Rgb colour, float alpha = 1.0F, Blend mode = Blend::Normal);
  // Additive light with a soft quadratic falloff to zero at radius; ry stretches it.
  void Glow(float cx, float cy, float radius, Rgb colour, float strength = 1.0F, float ry = -1.0F);

  void BoxBlur(int x0, int y0, int x1, int y1, int radius);
  void Vignette(float strength, float reach = 0.75F);
  void Grain(float amount, std::uint32_t seed);

  // 8-bit RGB rows, with a tiny deterministic dither so that gradients do not band.
  std::vector<unsigned char> ToRgb8() const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
  std::vector<float> coverage_;
};

template <class Cover>
void Canvas::Rasterize(std::span<const Vec2> points, Cover&& cover) {
  if (points.size() < 3) {
    return;
  }
  float minX = points[0].x;
  float maxX = points[0].x;
  float minY = points[0].y;
  float maxY = points[0].y;
  for (const Vec2& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(maxY)));
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(maxX)));
  if (y0 > y1 || x0 > x1) {
    return;
  }
  constexpr int kSub = 4;
  constexpr float kWeight = 1.0F / kSub;
  struct Crossing {
    float x;
    int dir;
  };
  std::vector<Crossing> crossings;
  crossings.reserve(points.size());
  const float width = static_cast<float>(width_);
  auto addSpan = [&](float a, float b) {
    a = std::clamp(a, 0.0F, width);
    b = std::clamp(b, 0.0F, width);
    if (b <= a) {
      return;
    }
    const int ia = static_cast<int>(a);
    const int ib = static_cast<int>(b);
    if (ia == ib) {
      coverage_[ia] += (b - a) * kWeight;
      return;
    }
    coverage_[ia] += (static_cast<float>(ia + 1) - a) * kWeight;
    for (int i = ia + 1; i < ib; ++i) {
      coverage_[i] += kWeight;
    }
    if (ib < width_) {
      coverage_[ib] += (b - static_cast<float>(ib)) * kWeight;
    }
  };
  for (int y = y0; y <= y1; ++y) {
    std::fill(coverage_.begin() + x0, coverage_.begin() + x1 + 1, 0.0F);
    for (int s = 0; s < kSub; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5F) * kWeight;
      crossings.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        if ((a.y <= sy) != (b.y <= sy)) {
          const float x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
          crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
      }
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
      int winding = 0;
      float start = 0.0F;
      for (const Crossing& c : crossings) {
        const int before = winding;
        winding += c.dir;
        if (before == 0 && winding != 0) {
          start = c.x;
        } else if (before != 0 && winding == 0) {
          addSpan(start, c.x);
        }
      }
    }
    for (int x = x0; x <= x1; ++x) {
      const float c = std::min(coverage_[x], 1.0F);
      if (c > 0.0F) {
        cover(x, y, c);
      }
    }
  }
}

}  // namespace velmora::back_gen
