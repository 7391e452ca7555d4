// A small anti-aliased vector painter for the sprite artwork: filled paths,
// tapered strokes and linear gradients on a supersampled canvas, with region
// ids so that shading can be painted only inside an earlier shape.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::sprite_gen {

struct Vec {
  double x = 0;
  double y = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
Vec Lerp(Vec a, Vec b, double t);

using Path = std::vector<Vec>;

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

Colour Hex(std::uint32_t rgb);
Colour Mix(Colour a, Colour b, double t);

// A flat colour, or a linear gradient from `from` at p0 to `to` at p1.
struct Paint {
  Colour from;
  Colour to;
  Vec p0;
  Vec p1;
  bool gradient = false;

  Paint(Colour c) : from(c), to(c) {}  // NOLINT: a colour is a flat paint
  Paint(Colour a, Colour b, Vec start, Vec end) : from(a), to(b), p0(start), p1(end), gradient(true) {}
};

// Builds a polygon from line and Bezier segments.
class PathBuilder {
 public:
  explicit PathBuilder(Vec start) { points_.push_back(start); }
  PathBuilder& LineTo(Vec p);
  PathBuilder& QuadTo(Vec c, Vec p);
  PathBuilder& CubicTo(Vec c1, Vec c2, Vec p);
  Path Build() const { return points_; }

 private:
  Path points_;
};

Path Ellipse(Vec centre, double rx, double ry, int segments = 48);
// The path reflected about the vertical line x = axis, in reverse order.
Path MirrorX(const Path& path, double axis);
Path Reversed(Path path);
Path Join(const Path& a, const Path& b);

struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;  // exclusive
  int y1 = 0;
};

// Samples outside `clip` are never touched, so a part of a picture can be
// painted again cheaply with the same drawing code.
class Canvas {
 public:
  static constexpr int kSuper = 4;
  static constexpr std::uint8_t kEmpty = 0;
  static constexpr std::uint8_t kLine = 255;
  static constexpr int kAnyRegion = -1;

  Canvas(int width, int height, PixelRect clip);

  int width() const { return width_; }
  int height() const { return height_; }
  const PixelRect& clip() const { return clip_; }

  // Fills the polygon (non-zero winding). With `within`, only samples that
  // carry that region id are painted; `id` becomes their region.
  void Fill(const Path& path, const Paint& paint, std::uint8_t id, int within = kAnyRegion);
  // A stroke along the polyline whose width runs from w0 at its start to w1
  // at its end; its samples become region kLine unless `within` is given.
  void Stroke(const Path& line, double w0, double w1, const Paint& paint, bool closed = false, int within = kAnyRegion);
  void Stroke(const Path& line, double w, const Paint& paint, bool closed = false, int within = kAnyRegion) {
    Stroke(line, w, w, paint, closed, within);
  }

  // Covered samples of pixel (x, y) out of kSuper * kSuper, and their mean colour.
  int Coverage(int x, int y) const;
  Colour Average(int x, int y) const;

 private:
  void Put(int sx, int sy, const Paint& paint, std::uint8_t id, int within);

  int width_;
  int height_;
  PixelRect clip_;
  int sw_;
  int sh_;
  std::vector<std::uint32_t> colour_;
  std::vector<std::uint8_t> region_;
};

}  // namespace velmora::sprite_gen
