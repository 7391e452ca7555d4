#include "canvas.h"

#include "noise.h"

namespace velmora::back_gen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height),
      coverage_(static_cast<std::size_t>(width) + 1) {}

Rgb Canvas::Sample(int x, int y) const { return At(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)); }

void Canvas::Plot(int x, int y, Rgb colour, float alpha, Blend mode) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.0F) {
    return;
  }
  Rgb& p = At(x, y);
  switch (mode) {
    case Blend::Normal:
      p = Lerp(p, colour, std::min(alpha, 1.0F));
      break;
    case Blend::Add:
      p = p + colour * alpha;
      break;
    case Blend::Multiply:
      p = Lerp(p, p * colour, std::min(alpha, 1.0F));
      break;
    case Blend::Screen: {
      const Rgb screened{1.0F - (1.0F - p.r) * (1.0F - colour.r), 1.0F - (1.0F - p.g) * (1.0F - colour.g),
                         1.0F - (1.0F - p.b) * (1.0F - colour.b)};
      p = Lerp(p, screened, std::min(alpha, 1.0F));
      break;
    }
  }
}

void Canvas::VerticalGradient(float y0, float y1, std::span<const Stop> stops) {
  const int top = std::max(0, static_cast<int>(y0));
  const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
  for (int y = top; y < bottom; ++y) {
    const Rgb c = SampleStops(stops, (static_cast<float>(y) + 0.5F - y0) / (y1 - y0));
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y + 1) * width_, c);
  }
}

void Canvas::FillPolygon(std::span<const Vec2> points, Rgb colour, float alpha, Blend mode) {
  Rasterize(points, [&](int x, int y, float c) { Plot(x, y, colour, c * alpha, mode); });
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgb colour, float alpha, Blend mode) {
  FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour, alpha, mode);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgb colour, float alpha, Blend mode) {
  const int x0 = std::max(0, static_cast<int>(cx - rx - 1.0F));
  const int x1 = std::min(width_ - 1, static_cast<int>(cx + rx + 1.0F));
  const int y0 = std::max(0, static_cast<int>(cy - ry - 1.0F));
  const int y1 = std::min(height_ - 1, static_cast<int>(cy + ry + 1.0F));
  const float scale = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5F - cx) / rx;
      const float dy = (static_cast<float>(y) + 0.5F - cy) / ry;
      // Distance to the rim in pixels, approximately, for a one-pixel soft edge.
      const float edge = (1.0F - std::sqrt(dx * dx + dy * dy)) * scale + 0.5F;
      if (edge > 0.0F) {
        Plot(x, y, colour, Clamp01(edge) * alpha, mode);
      }
    }
  }
}

void Canvas::Line(Vec2 a, Vec2 b, float width, Rgb colour, float alpha, Blend mode) {
  const float half = width * 0.5F;
  const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - half - 1.0F));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::max(a.x, b.x) + half + 1.0F));
  const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - half - 1.0F));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::max(a.y, b.y) + half + 1.0F));
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float lengthSq = std::max(dx * dx + dy * dy, 1e-6F);
  // Thin lines fade instead of shrinking below a pixel, which keeps wires and rain soft.
  const float thin = std::min(width, 1.0F);
  const float reach = std::max(half, 0.5F);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5F - a.x;
      const float py = static_cast<float>(y) + 0.5F - a.y;
      const float t = std::clamp((px * dx + py * dy) / lengthSq, 0.0F, 1.0F);
      const float ex = px - dx * t;
      const float ey = py - dy * t;
      const float d = std::sqrt(ex * ex + ey * ey);
      const float c = Clamp01(reach + 0.5F - d) * thin;
      if (c > 0.0F) {
        Plot(x, y, colour, c * alpha, mode);
      }
    }
  }
}

void Canvas::Polyline(std::span<const Vec2> points, float width, Rgb colour, float alpha, Blend mode) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    Line(points[i - 1], points[i], width, colour, alpha, mode);
  }
}

void Canvas::Glow(float cx, float cy, float radius, Rgb colour, float strength, float ry) {
  const float rY = ry > 0.0F ? ry : radius;
  const int x0 = std::max(0, static_cast<int>(cx - radius));
  const int x1 = std::min(width_ - 1, static_cast<int>(cx + radius));
  const int y0 = std::max(0, static_cast<int>(cy - rY));
  const int y1 = std::min(height_ - 1, static_cast<int>(cy + rY));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5F - cx) / radius;
      const float dy = (static_cast<float>(y) + 0.5F - cy) / rY;
      const float d2 = dx * dx + dy * dy;
      if (d2 < 1.0F) {
        const float f = (1.0F - d2);
        Plot(x, y, colour, f * f * f * strength, Blend::Add);
      }
    }
  }
}

void Canvas::BoxBlur(int x0, int y0, int x1, int y1, int radius) {
  x0 = std::clamp(x0, 0, width_);
  x1 = std::clamp(x1, 0, width_);
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  if (x1 <= x0 || y1 <= y0 || radius <= 0) {
    return;
  }
  const float inv = 1.0F / static_cast<float>(2 * radius + 1);
  std::vector<Rgb> line(static_cast<std::size_t>(std::max(width_, height_)));
  for (int y = y0; y < y1; ++y) {
    Rgb sum;
    for (int i = -radius; i <= radius; ++i) {
      sum = sum + Sample(x0 + i, y);
    }
    for (int x = x0; x < x1; ++x) {
      line[x] = sum * inv;
      sum = sum + Sample(x + radius + 1, y) - Sample(x - radius, y);
    }
    std::copy(line.begin() + x0, line.begin() + x1, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0);
  }
  for (int x = x0; x < x1; ++x) {
    Rgb sum;
    for (int i = -radius; i <= radius; ++i) {
      sum = sum + Sample(x, y0 + i);
    }
    for (int y = y0; y < y1; ++y) {
      line[y] = sum * inv;
      sum = sum + Sample(x, y + radius + 1) - Sample(x, y - radius);
    }
    for (int y = y0; y < y1; ++y) {
      At(x, y) = line[y];
    }
  }
}

void Canvas::Vignette(float strength, float reach) {
  const float cx = static_cast<float>(width_) * 0.5F;
  const float cy = static_cast<float>(height_) * 0.5F;
  Shade([&](float x, float y, Rgb p) {
    const float dx = (x - cx) / cx;
    const float dy = (y - cy) / cy;
    const float d = std::sqrt(dx * dx + dy * dy) / 1.4142F;
    return p * (1.0F - strength * SmoothStep(reach * 0.5F, reach + 0.3F, d));
  });
}

void Canvas::Grain(float amount, std::uint32_t seed) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float n = (HashUnit(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) - 0.5F) * amount;
      Rgb& p = At(x, y);
      p = p + Rgb{n, n, n};
    }
  }
}

std::vector<unsigned char> Canvas::ToRgb8() const {
  std::vector<unsigned char> out(pixels_.size() * 3);
  auto quantise = [](float v, float dither) {
    return static_cast<unsigned char>(std::clamp(v * 255.0F + dither, 0.0F, 255.0F));
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb& p = At(x, y);
      const float dither = HashUnit(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7U);
      const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
      out[i] = quantise(p.r, dither);
      out[i + 1] = quantise(p.g, dither);
      out[i + 2] = quantise(p.b, dither);
    }
  }
  return out;
}

}  // namespace velmora::back_gen
