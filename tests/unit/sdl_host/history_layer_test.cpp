// The history over the picture as the wheel moves it: drawing again only the
// areas it says changed, over a picture put back there first as the presenter
// does, gives pixel for pixel what drawing the same view whole gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "content/scenario/scenario.h"
#include "platform/sdl/backlog_layer.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/sdl_ptr.h"

namespace velmora::platform {
namespace {

struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

SdlSurfacePtr Picture() {
  return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888));
}

// Under the panel: every pixel different, so that a pixel darkened twice or
// not at all shows.
SdlSurfacePtr Under() {
  SdlSurfacePtr s = Picture();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = static_cast<Uint32>((x * 7 + y) & 0xFF) << 16 |
                                                                static_cast<Uint32>((x ^ y) & 0xFF) << 8 |
                                                                static_cast<Uint32>((x + y * 3) & 0xFF);
    }
  }
  return s;
}

struct Screen {
  explicit Screen(const SDL_Surface* under) : under(under), pixels(Picture()) {
    renderer.reset(SDL_CreateSoftwareRenderer(pixels.get()));
    SDL_BlitSurface(const_cast<SDL_Surface*>(under), nullptr, pixels.get(), nullptr);
  }
  // What the presenter does for each changed area: the picture back, the
  // history over it.
  void Redraw(const BacklogLayer& layer, const SDL_Rect& area) {
    PutBack(area);
    SDL_RenderSetClipRect(renderer.get(), &area);
    layer.Draw(renderer.get(), pixels.get(), area);
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_RenderFlush(renderer.get());
  }
  // The renderer leaves its clip rectangle on the surface, where a blit
  // would keep to it.
  void PutBack(const SDL_Rect& area) {
    SDL_RenderFlush(renderer.get());
    SDL_SetClipRect(pixels.get(), nullptr);
    SDL_Rect to = area;
    SDL_BlitSurface(const_cast<SDL_Surface*>(under), &to, pixels.get(), &to);
  }
  bool operator==(const Screen& other) const {
    for (int y = 0; y < 480; ++y) {
      if (std::memcmp(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch,
                      static_cast<const Uint8*>(other.pixels->pixels) + y * other.pixels->pitch, 640 * 4) != 0) {
        return false;
      }
    }
    return true;
  }
  const SDL_Surface* under;
  SdlSurfacePtr pixels;
  RendererPtr renderer;
};

TEST(HistoryLayer, EveryMoveRedrawnWhereItSaysLooksAsTheSameViewDrawnWhole) {
  const app::LabelRow* found = nullptr;
  for (const app::LabelRow& r : app::kLabels) {
    if (r.name == "lbeMsgbox") found = &r;
  }
  ASSERT_NE(found, nullptr);
  LabelCache labels;
  const LabelId box =
      labels.Add(LabelDesc{"lbeMsgbox", u"", found->rect, {std::string(app::kLabelFace), found->fontPx, found->bold}});

  // The scenario's lines, some under a name, one empty, as the history gets them.
  const std::vector<std::u16string> lines = content::ScenarioLines();
  std::vector<std::u16string> speakers(lines.size());
  for (std::size_t i = 0; i < lines.size(); i += 3) speakers[i] = u"Quenna";
  std::vector<BacklogEntry> all;
  for (std::size_t i = 0; i < lines.size(); ++i)
    all.push_back({speakers[i], i == 40 ? std::u16string_view{} : lines[i]});

  const SdlSurfacePtr under = Under();
  // Each screen outlives the layer drawn on it: a renderer takes its textures
  // with it, and the layer's own would then be destroyed a second time.
  Screen screen(under.get());
  BacklogLayer moved(labels);
  // Back a notch at a time from the newest, jumps, forward again, and the
  // first lines, where the panel holds fewer entries than it could.
  const std::vector<int> bottoms = {200, 199, 198, 190, 191, 120, 41, 40, 39, 12, 3, 0, 1, 2, 5, 150, 312};
  for (const int bottom : bottoms) {
    const std::span<const BacklogEntry> shown = std::span(all).first(static_cast<std::size_t>(bottom) + 1);
    moved.Show(box, shown);
    std::vector<SDL_Rect> touched;
    moved.Update(screen.renderer.get(), touched);
    ASSERT_FALSE(touched.empty()) << "bottom " << bottom;
    for (const SDL_Rect& area : touched) {
      SDL_Rect inside;
      const SDL_Rect whole{0, 0, 640, 480};
      if (SDL_IntersectRect(&area, &whole, &inside)) screen.Redraw(moved, inside);
    }

    Screen expected(under.get());
    BacklogLayer fresh(labels);
    fresh.Show(box, shown);
    std::vector<SDL_Rect> ignored;
    fresh.Update(expected.renderer.get(), ignored);
    expected.Redraw(fresh, SDL_Rect{0, 0, 640, 480});
    ASSERT_TRUE(screen == expected) << "bottom " << bottom;
  }
  // A move draws again around the lines, not the whole picture.
  moved.Show(box, std::span(all).first(100));
  std::vector<SDL_Rect> touched;
  moved.Update(screen.renderer.get(), touched);
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_LT(touched[0].w * touched[0].h, 640 * 480 * 3 / 4);

  // Closed, the whole picture comes back.
  moved.Hide();
  touched.clear();
  moved.Update(screen.renderer.get(), touched);
  for (const SDL_Rect& area : touched) screen.PutBack(area);
  EXPECT_TRUE(screen == Screen(under.get()));
}

}  // namespace
}  // namespace velmora::platform
