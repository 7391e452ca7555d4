#include "painter.h"

#include <algorithm>
#include <cmath>

namespace velmora::sprite_gen {

Vec Lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Colour Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

Colour Mix(Colour a, Colour b, double t) {
  auto ch = [t](std::uint8_t u, std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(u + (v - u) * std::clamp(t, 0.0, 1.0)));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

namespace {

constexpr int kCurveSteps = 20;

std::uint32_t Pack(Colour c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

Colour Evaluate(const Paint& paint, Vec p) {
  if (!paint.gradient) return paint.from;
  const Vec d = paint.p1 - paint.p0;
  const double len2 = d.x * d.x + d.y * d.y;
  const double t = len2 > 0 ? ((p.x - paint.p0.x) * d.x + (p.y - paint.p0.y) * d.y) / len2 : 0;
  return Mix(paint.from, paint.to, t);
}

}  // namespace

PathBuilder& PathBuilder::LineTo(Vec p) {
  points_.push_back(p);
  return *this;
}

PathBuilder& PathBuilder::QuadTo(Vec c, Vec p) {
  const Vec s = points_.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = static_cast<double>(i) / kCurveSteps;
    points_.push_back(Lerp(Lerp(s, c, t), Lerp(c, p, t), t));
  }
  return *this;
}

PathBuilder& PathBuilder::CubicTo(Vec c1, Vec c2, Vec p) {
  const Vec s = points_.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = static_cast<double>(i) / kCurveSteps;
    const Vec a = Lerp(s, c1, t), b = Lerp(c1, c2, t), c = Lerp(c2, p, t);
    points_.push_back(Lerp(Lerp(a, b, t), Lerp(b, c, t), t));
  }
  return *this;
}

Path Ellipse(Vec centre, double rx, double ry, int segments) {
  Path p;
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * M_PI * i / segments;
    p.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return p;
}

Path MirrorX(const Path& path, double axis) {
  Path out;
  for (auto it = path.rbegin(); it != path.rend(); ++it) out.push_back({2 * axis - it->x, it->y});
  return out;
}

Path Reversed(Path path) {
  std::reverse(path.begin(), path.end());
  return path;
}

Path Join(const Path& a, const Path& b) {
  Path out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

Canvas::Canvas(int width, int height, PixelRect clip)
    : width_(width),
      height_(height),
      clip_{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, width), std::min(clip.y1, height)},
      sw_(width * kSuper),
      sh_(height * kSuper),
      colour_(static_cast<std::size_t>(sw_) * sh_, 0xFFFFFF),
      region_(static_cast<std::size_t>(sw_) * sh_, kEmpty) {}

void Canvas::Put(int sx, int sy, const Paint& paint, std::uint8_t id, int within) {
  const std::size_t i = static_cast<std::size_t>(sy) * sw_ + sx;
  if (within != kAnyRegion && region_[i] != within) return;
  const Vec p{(sx + 0.5) / kSuper, (sy + 0.5) / kSuper};
  colour_[i] = Pack(Evaluate(paint, p));
  region_[i] = id;
}

void Canvas::Fill(const Path& path, const Paint& paint, std::uint8_t id, int within) {
  if (path.size() < 3) return;
  double minY = path[0].y, maxY = path[0].y;
  for (const Vec& v : path) {
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  const int sy0 = std::max(static_cast<int>(std::floor(minY * kSuper)), clip_.y0 * kSuper);
  const int sy1 = std::min(static_cast<int>(std::ceil(maxY * kSuper)) + 1, clip_.y1 * kSuper);
  const int sxMin = clip_.x0 * kSuper, sxMax = clip_.x1 * kSuper;
  std::vector<std::pair<double, int>> crossings;
  for (int sy = sy0; sy < sy1; ++sy) {
    const double y = (sy + 0.5) / kSuper;
    crossings.clear();
    for (std::size_t i = 0; i < path.size(); ++i) {
      const Vec a = path[i], b = path[(i + 1) % path.size()];
      if ((a.y <= y) == (b.y <= y)) continue;
      const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      crossings.emplace_back(x, b.y > a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding == 0) continue;
      const int fx0 = std::max(static_cast<int>(std::ceil(crossings[i].first * kSuper - 0.5)), sxMin);
      const int fx1 = std::min(static_cast<int>(std::ceil(crossings[i + 1].first * kSuper - 0.5)), sxMax);
      for (int sx = fx0; sx < fx1; ++sx) Put(sx, sy, paint, id, within);
    }
  }
}

void Canvas::Stroke(const Path& line, double w0, double w1, const Paint& paint, bool closed, int within) {
  if (line.size() < 2) return;
  Path pts = line;
  if (closed) pts.push_back(line.front());
  std::vector<double> along(pts.size(), 0);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Vec d = pts[i] - pts[i - 1];
    along[i] = along[i - 1] + std::hypot(d.x, d.y);
  }
  const double total = std::max(along.back(), 1e-9);
  const std::uint8_t id = within == kAnyRegion ? kLine : static_cast<std::uint8_t>(within);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Vec a = pts[i - 1], b = pts[i];
    const double ra = (w0 + (w1 - w0) * along[i - 1] / total) / 2;
    const double rb = (w0 + (w1 - w0) * along[i] / total) / 2;
    const double r = std::max(ra, rb);
    const int sx0 = std::max(static_cast<int>(std::floor((std::min(a.x, b.x) - r) * kSuper)), clip_.x0 * kSuper);
    const int sx1 = std::min(static_cast<int>(std::ceil((std::max(a.x, b.x) + r) * kSuper)), clip_.x1 * kSuper);
    const int sy0 = std::max(static_cast<int>(std::floor((std::min(a.y, b.y) - r) * kSuper)), clip_.y0 * kSuper);
    const int sy1 = std::min(static_cast<int>(std::ceil((std::max(a.y, b.y) + r) * kSuper)), clip_.y1 * kSuper);
    const Vec d = b - a;
    const double len2 = std::max(d.x * d.x + d.y * d.y, 1e-12);
    for (int sy = sy0; sy < sy1; ++sy) {
      for (int sx = sx0; sx < sx1; ++sx) {
        const Vec p{(sx + 0.5) / kSuper, (sy + 0.5) / kSuper};
        const double t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0);
        const Vec q = a + d * t;
        const double rr = ra + (rb - ra) * t;
        const double dx = p.x - q.x, dy = p.y - q.y;
        if (dx * dx + dy * dy <= rr * rr) Put(sx, sy, paint, id, within);
      }
    }
  }
}

int Canvas::Coverage(int x, int y) const {
  int n = 0;
  for (int j = 0; j < kSuper; ++j)
    for (int i = 0; i < kSuper; ++i)
      n += region_[static_cast<std::size_t>(y * kSuper + j) * sw_ + x * kSuper + i] != kEmpty;
  return n;
}

Colour Canvas::Average(int x, int y) const {
  int n = 0, r = 0, g = 0, b = 0;
  for (int j = 0; j < kSuper; ++j) {
    for (int i = 0; i < kSuper; ++i) {
      const std::size_t k = static_cast<std::size_t>(y * kSuper + j) * sw_ + x * kSuper + i;
      if (region_[k] == kEmpty) continue;
      ++n;
      r += (colour_[k] >> 16) & 0xFF;
      g += (colour_[k] >> 8) & 0xFF;
      b += colour_[k] & 0xFF;
    }
  }
  if (n == 0) return {255, 255, 255};
  return {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
          static_cast<std::uint8_t>((b + n / 2) / n)};
}

}  // namespace velmora::sprite_gen
