// The generator's reading of a figure's coverage: which pixels are the
// surround, the outline (light or dark), the inside, or a pinhole to fill.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "outline.h"

namespace velmora::sprite_gen {

void PrintTo(Edge e, std::ostream* os) {
  constexpr const char* kNames[] = {"Surround", "Light", "Dark", "Inside", "Pinhole"};
  *os << kNames[static_cast<int>(e)];
}

namespace {

constexpr int kFull = 16;

// '.' uncovered, '#' fully covered, a digit that many samples of 16, 'x' twelve.
struct Fixture {
  int width = 0, height = 0;
  std::vector<int> coverage;
};

Fixture Parse(const std::vector<std::string>& rows) {
  Fixture f{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const std::string& row : rows) {
    for (char ch : row) f.coverage.push_back(ch == '.' ? 0 : ch == '#' ? kFull : ch == 'x' ? 12 : ch - '0');
  }
  return f;
}

const Fixture& Figure() {
  static const Fixture kFigure = Parse({
      "............",
      "..3######3..",
      "..#######x..",
      "..##.#####..",  // a pixel that no shape covered, inside the figure
      "..##5#######",  // a seam between two shapes; the figure runs off the right edge
      "..########..",
      "..#......#..",  // a gap of six pixels, enclosed
      "..########..",
      "............",
  });
  return kFigure;
}

Edge At(const std::vector<Edge>& edges, int x, int y) {
  return edges[static_cast<std::size_t>(y) * Figure().width + x];
}

TEST(SpriteOutline, EachPixelIsTakenForWhatItIs) {
  struct Case {
    int x, y;
    int widestPinhole;
    Edge expected;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, 4, Edge::Surround, "the surround"},
      {11, 3, 4, Edge::Surround, "the surround beside the figure"},
      {2, 1, 4, Edge::Light, "an outline pixel mostly uncovered"},
      {9, 2, 4, Edge::Dark, "an outline pixel mostly covered"},
      {3, 2, 4, Edge::Inside, "a covered pixel"},
      {4, 3, 4, Edge::Pinhole, "an uncovered pixel enclosed by the figure"},
      {4, 4, 4, Edge::Inside, "a seam, partly covered but away from the surround"},
      {5, 6, 4, Edge::Surround, "an enclosed gap wider than a pinhole"},
      {5, 6, 10, Edge::Pinhole, "the same gap when pinholes may be that wide"},
      {2, 6, 4, Edge::Inside, "a covered pixel beside an enclosed gap"},
  };
  for (const Case& c : cases) {
    const auto edges = ClassifyEdges(Figure().width, Figure().height, Figure().coverage, kFull, c.widestPinhole);
    EXPECT_EQ(At(edges, c.x, c.y), c.expected) << c.what << " at " << c.x << "," << c.y;
  }
}

TEST(SpriteOutline, RingsWidenTheBorderByOnePixelOutwardOrInward) {
  const Fixture& f = Figure();
  auto outward = ClassifyEdges(f.width, f.height, f.coverage, kFull, 4);
  auto inward = outward;
  WidenBorder(f.width, f.height, false, outward);
  WidenBorder(f.width, f.height, true, inward);
  EXPECT_EQ(At(outward, 1, 2), Edge::Light) << "the surround next to the figure";
  EXPECT_EQ(At(outward, 0, 2), Edge::Surround) << "two pixels out";
  EXPECT_EQ(At(outward, 3, 2), Edge::Inside);
  EXPECT_EQ(At(inward, 3, 2), Edge::Dark) << "the figure's outermost covered pixel";
  EXPECT_EQ(At(inward, 1, 2), Edge::Surround);
  EXPECT_EQ(At(inward, 5, 2), Edge::Inside) << "further in";
  EXPECT_EQ(At(inward, 4, 3), Edge::Pinhole) << "a pinhole stays one";
}

// The levels the compositing needs: a dark gray sets only low bits, so the pose
// keeps its high ones; a light gray clears only low bits, so the screen keeps
// its high ones; every coverage an outline pixel can have gets such a level.
TEST(SpriteOutline, OutlineGraysTouchOnlyTheLowFourBits) {
  for (int c = 0; c <= kFull; ++c) {
    const int dark = MaskLevel(Edge::Dark, c, kFull);
    const int light = MaskLevel(Edge::Light, c, kFull);
    EXPECT_GT(dark, 0) << c;
    EXPECT_EQ(dark & 0xF0, 0) << c;
    EXPECT_LT(light, 255) << c;
    EXPECT_EQ(~light & 0xF0, 0) << c;
  }
  EXPECT_LT(MaskLevel(Edge::Dark, kFull, kFull), MaskLevel(Edge::Dark, kFull / 2, kFull))
      << "darker where more is covered";
  EXPECT_GT(MaskLevel(Edge::Light, 1, kFull), MaskLevel(Edge::Light, kFull / 2 - 1, kFull));
  EXPECT_EQ(MaskLevel(Edge::Surround, 0, kFull), 255);
  EXPECT_EQ(MaskLevel(Edge::Inside, 5, kFull), 0);
  EXPECT_EQ(MaskLevel(Edge::Pinhole, 0, kFull), 0);
}

}  // namespace
}  // namespace velmora::sprite_gen
