#include "platform/sdl/line_texture.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/fatal.h"

namespace velmora::platform {

SdlSurfacePtr RenderTextPixels(TTF_Font* font, const std::string& utf8, std::string_view what) {
  SdlSurfacePtr pixels(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!pixels) throw FatalError("cannot draw " + std::string(what) + ": " + TTF_GetError());
  return pixels;
}

RenderedText RenderText(SDL_Renderer* renderer, TTF_Font* font, const std::string& utf8, std::string_view what) {
  // Rendered white and tinted as it is drawn, so a label's look costs no rendering.
  SdlSurfacePtr pixels = RenderTextPixels(font, utf8, what);
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
  if (!texture) throw FatalError("cannot draw " + std::string(what) + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return RenderedText{std::move(texture), std::move(pixels)};
}

SDL_Rect ChangedArea(const SDL_Surface* before, const SDL_Surface* after) {
  const int width = std::max(before->w, after->w), height = std::max(before->h, after->h);
  const Uint32 alphaBefore = before->format->Amask, alphaAfter = after->format->Amask;
  const auto row = [](const SDL_Surface* s, int y) -> const Uint32* {
    return y < s->h ? static_cast<const Uint32*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) : nullptr;
  };
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const Uint32* a = row(before, y);
    const Uint32* b = row(after, y);
    const int widthA = a ? before->w : 0, widthB = b ? after->w : 0;
    const auto differs = [&](int x) {
      const Uint32 pa = x < widthA ? a[x] : 0, pb = x < widthB ? b[x] : 0;
      if (pa == pb) return false;
      return ((pa & alphaBefore) == 0 ? 0 : pa) != ((pb & alphaAfter) == 0 ? 0 : pb);
    };
    // Most of a row is the same in both: whole runs of it are passed over at once.
    const int common = std::min(widthA, widthB);
    constexpr int kRun = 16;
    int x = 0;
    while (x + kRun <= common && std::memcmp(a + x, b + x, kRun * sizeof(Uint32)) == 0) x += kRun;
    while (x < width && !differs(x)) ++x;
    if (x == width) continue;
    int last = width - 1;
    while (last > x && !differs(last)) --last;
    left = std::min(left, x);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (right < 0) return SDL_Rect{};
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace velmora::platform
