#include "outline.h"

#include <algorithm>
#include <utility>

namespace velmora::sprite_gen {

namespace {

std::size_t At(int width, int x, int y) { return static_cast<std::size_t>(y) * width + x; }

}  // namespace

std::vector<Edge> ClassifyEdges(int width, int height, const std::vector<int>& coverage, int full, int widestPinhole) {
  std::vector<Edge> edges(coverage.size(), Edge::Inside);
  // Each uncovered patch, found by a flood over its 4-neighbours, is the
  // surround or a pinhole as a whole.
  std::vector<std::uint8_t> seen(coverage.size(), 0);
  std::vector<std::pair<int, int>> todo, patch;
  for (int y0 = 0; y0 < height; ++y0) {
    for (int x0 = 0; x0 < width; ++x0) {
      if (seen[At(width, x0, y0)] || coverage[At(width, x0, y0)] != 0) continue;
      patch.clear();
      bool touchesEdge = false;
      todo.emplace_back(x0, y0);
      seen[At(width, x0, y0)] = 1;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        patch.emplace_back(x, y);
        touchesEdge = touchesEdge || x == 0 || y == 0 || x == width - 1 || y == height - 1;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const std::size_t i = At(width, nx, ny);
          if (seen[i] || coverage[i] != 0) continue;
          seen[i] = 1;
          todo.emplace_back(nx, ny);
        }
      }
      const bool surround = touchesEdge || static_cast<int>(patch.size()) > widestPinhole;
      for (const auto& [x, y] : patch) edges[At(width, x, y)] = surround ? Edge::Surround : Edge::Pinhole;
    }
  }
  // A partly covered pixel beside the surround is the outline; one anywhere
  // else is a seam between two shapes and belongs to the figure.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = At(width, x, y);
      const int c = coverage[i];
      if (c == 0 || c == full) continue;
      bool besideSurround = false;
      for (int dy = -1; dy <= 1 && !besideSurround; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          if (edges[At(width, nx, ny)] == Edge::Surround) besideSurround = true;
        }
      }
      if (besideSurround) edges[i] = 2 * c >= full ? Edge::Dark : Edge::Light;
    }
  }
  return edges;
}

void WidenBorder(int width, int height, bool inward, std::vector<Edge>& edges) {
  const Edge from = inward ? Edge::Inside : Edge::Surround;
  const Edge to = inward ? Edge::Dark : Edge::Light;
  std::vector<std::size_t> ring;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (edges[At(width, x, y)] != from) continue;
      bool beside = false;
      for (int dy = -1; dy <= 1 && !beside; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const Edge e = edges[At(width, nx, ny)];
          // Inward the ring follows the outline; outward it hugs the figure.
          beside =
              beside || (inward ? (e == Edge::Surround || e == Edge::Light || e == Edge::Dark)
                                : (e == Edge::Inside || e == Edge::Dark || e == Edge::Light || e == Edge::Pinhole));
        }
      }
      if (beside) ring.push_back(At(width, x, y));
    }
  }
  for (const std::size_t i : ring) edges[i] = to;
}

std::uint8_t MaskLevel(Edge edge, int coverage, int full) {
  const int half = full / 2;
  switch (edge) {
    case Edge::Surround:
      return 255;
    case Edge::Light:
      // 240 to 254: only low bits clear, so the screen keeps its high bits.
      return static_cast<std::uint8_t>(254 - (14 * std::min(coverage, half - 1) + half / 2) / half);
    case Edge::Dark:
      // 1 to 15: only low bits set, so the pose keeps its high bits.
      return static_cast<std::uint8_t>(1 + (14 * (full - std::max(coverage, half)) + half / 2) / half);
    case Edge::Inside:
    case Edge::Pinhole:
      break;
  }
  return 0;
}

}  // namespace velmora::sprite_gen
