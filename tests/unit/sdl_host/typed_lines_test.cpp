// The message box as the typewriter fills it, character by character, for
// every line of the scenario: what the label cache draws, redrawing only the
// areas it says changed, is pixel for pixel what rendering each typed start
// of each line on its own and drawing the whole box again gives.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "content/scenario/scenario.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/typed_layout.h"
#include "platform/utf.h"

namespace velmora::platform {
namespace {

struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

constexpr Uint8 kGrey = 0x40;  // what lies under the box; not black, so that a stray transparent pixel shows

struct Canvas {
  Canvas() : pixels(SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888)) {
    renderer.reset(SDL_CreateSoftwareRenderer(pixels.get()));
  }
  // The renderer clips by the surface's own clip rectangle, which the labels
  // leave set: the clearing reaches the whole area all the same.
  void Clear(const SDL_Rect& area) {
    SDL_RenderFlush(renderer.get());
    SDL_SetClipRect(pixels.get(), nullptr);
    SDL_FillRect(pixels.get(), &area, SDL_MapRGB(pixels->format, kGrey, kGrey, kGrey));
  }
  bool operator==(const Canvas& other) {
    SDL_RenderFlush(renderer.get());
    SDL_RenderFlush(other.renderer.get());
    for (int y = 0; y < pixels->h; ++y) {
      if (std::memcmp(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch,
                      static_cast<const Uint8*>(other.pixels->pixels) + y * other.pixels->pitch, 640 * 4) != 0) {
        return false;
      }
    }
    return true;
  }
  SdlSurfacePtr pixels;
  RendererPtr renderer;
};

TEST(TypedLines, EveryStartOfEveryScenarioLineLooksAsItsOwnRenderingDoes) {
  const app::LabelRow* found = nullptr;
  for (const app::LabelRow& r : app::kLabels) {
    if (r.name == "lbeMsgbox") found = &r;
  }
  ASSERT_NE(found, nullptr);
  const app::LabelRow& row = *found;
  const LabelDesc desc{"lbeMsgbox", u"", row.rect, {std::string(app::kLabelFace), row.fontPx, row.bold}};
  const SDL_Rect area{row.rect.x, row.rect.y, row.rect.width, row.rect.height};

  // The canvases outlive the cache: a renderer takes its textures with it,
  // and the cache's own would then be destroyed a second time.
  Canvas typed, expected;
  LabelCache labels;
  const LabelId box = labels.Add(desc);
  typed.Clear(area);

  FontLibrary fonts;
  TTF_Font* font = fonts.Get(desc.font);
  const TextBox textBox{row.rect.width, row.rect.height, TTF_FontLineSkip(font), TTF_FontHeight(font)};
  const MeasureText measure = [&](std::string_view text) { return fonts.Width(font, text); };

  int compared = 0;
  for (std::size_t entry = 0; entry < content::ScenarioLines().size(); ++entry) {
    const std::u16string whole = content::ScenarioLines()[entry];
    const std::string wholeUtf8 = Utf16ToUtf8(whole);
    for (std::size_t shown = 1; shown <= whole.size(); ++shown) {
      // A start that ends inside a surrogate pair is not a caption the typewriter shows.
      if (whole[shown - 1] >= 0xD800 && whole[shown - 1] < 0xDC00) continue;
      labels.SetCaption(box, whole.substr(0, shown), whole);
      std::vector<SDL_Rect> touched;
      labels.RenderChanged(typed.renderer.get(), touched);
      for (const SDL_Rect& where : touched) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&where, &area, &inside)) continue;
        typed.Clear(inside);
        labels.Draw(typed.renderer.get(), inside);
      }

      expected.Clear(area);
      SDL_RenderSetClipRect(expected.renderer.get(), &area);
      const std::vector<std::string> lines =
          TypedLayout(wholeUtf8, textBox, measure).LinesTyped(Utf16ToUtf8(whole.substr(0, shown)).size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SdlSurfacePtr text(TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255}));
        ASSERT_TRUE(text);
        TexturePtr texture(SDL_CreateTextureFromSurface(expected.renderer.get(), text.get()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        const SDL_Rect at{area.x, area.y + static_cast<int>(i) * textBox.lineSkip, text->w, text->h};
        SDL_RenderCopy(expected.renderer.get(), texture.get(), nullptr, &at);
      }
      SDL_RenderSetClipRect(expected.renderer.get(), nullptr);
      ASSERT_TRUE(typed == expected) << "entry " << entry << ", " << shown << " characters shown";
      ++compared;
    }
  }
  EXPECT_GT(compared, 6000);
  // Most lines are drawn from one rendering each, not one per character.
  EXPECT_LT(labels.linesRendered(), compared / 4);
}

}  // namespace
}  // namespace velmora::platform
