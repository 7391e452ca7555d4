#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/line_texture.h"

namespace velmora::platform {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface32 = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A line rendering as the font renderer makes them: ARGB, its transparent
// pixels white with no alpha.
Surface32 Line(int width, int height) {
  Surface32 s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0x00FFFFFF;
  }
  return s;
}
void Put(const Surface32& s, int x, int y, Uint32 pixel) {
  static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = pixel;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(ChangedArea, FindsExactlyThePixelsThatLookDifferent) {
  struct Case {
    const char* what;
    int widthBefore, widthAfter;
    std::vector<std::pair<int, int>> inkBefore, inkAfter;  // opaque pixels
    std::vector<std::pair<int, int>> clearAfter;           // transparent pixels of another colour
    SDL_Rect expected;
  };
  const std::vector<Case> cases = {
      {"the same", 100, 100, {{3, 2}}, {{3, 2}}, {}, {}},
      {"transparent pixels of another colour", 100, 100, {}, {}, {{40, 1}, {99, 3}}, {}},
      {"one pixel far inside a run that compares whole", 100, 100, {}, {{37, 4}}, {}, {37, 4, 1, 1}},
      {"a character added past the old width", 60, 80, {{5, 1}}, {{5, 1}, {70, 2}, {78, 6}}, {}, {70, 2, 9, 5}},
      {"only transparent pixels past the old width", 60, 80, {}, {}, {}, {}},
      {"ink gone from the last column of a wider line", 80, 60, {{79, 0}}, {}, {}, {79, 0, 1, 1}},
      {"changes at both ends of one row", 100, 100, {}, {{0, 7}, {99, 7}}, {}, {0, 7, 100, 1}},
  };
  for (const Case& c : cases) {
    const Surface32 before = Line(c.widthBefore, 8), after = Line(c.widthAfter, 8);
    for (auto [x, y] : c.inkBefore) Put(before, x, y, 0xFFFFFFFF);
    for (auto [x, y] : c.inkAfter) Put(after, x, y, 0xFFFFFFFF);
    for (auto [x, y] : c.clearAfter) Put(after, x, y, 0x00123456);
    const SDL_Rect found = ChangedArea(before.get(), after.get());
    EXPECT_TRUE(Same(found, c.expected)) << c.what << ": " << found.x << "," << found.y << " " << found.w << "x"
                                         << found.h;
  }
}

TEST(ChangedArea, ATallerRenderingCountsItsNewRowsOnlyWhereTheyHaveInk) {
  const Surface32 before = Line(50, 4), after = Line(50, 10);
  Put(after, 12, 8, 0x80FFFFFF);
  const SDL_Rect found = ChangedArea(before.get(), after.get());
  EXPECT_TRUE(Same(found, SDL_Rect{12, 8, 1, 1})) << found.x << "," << found.y << " " << found.w << "x" << found.h;
}

}  // namespace
}  // namespace velmora::platform
