// The one rectangle of the program: a corner and a size, in whatever pixels the
// caller counts (the picture's, a screen's). SDL's own type is made only where
// a call into SDL needs it.
#pragma once

#include <algorithm>

namespace velmora::platform {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // The window description gives boxes by their inclusive corners.
  static constexpr Rect FromCorners(int x1, int y1, int x2, int y2) { return Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1}; }

  constexpr int right() const { return x + width; }    // one past the last column
  constexpr int bottom() const { return y + height; }  // one past the last row
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }

  // The part of this rectangle inside `other`; empty where they do not meet.
  constexpr Rect Intersect(const Rect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
    if (left >= r || top >= b) return Rect{};
    return Rect{left, top, r - left, b - top};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr Rect Union(const Rect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    return Rect{left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace velmora::platform
