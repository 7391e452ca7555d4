// A line of label text as SDL_ttf renders it: white with alpha, kept both as
// the texture that is drawn and as the pixels it was made from, so the next
// rendering of the same place can be compared with it.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_ptr.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace velmora::platform {

// Adds an area, relative to a label's top-left, that looks different now.
using TouchArea = std::function<void(const SDL_Rect&)>;

struct LineTexture {
  std::string text;
  TexturePtr texture;    // none for an empty line
  SdlSurfacePtr pixels;  // what the texture was made from
  SDL_Rect where{};      // relative to the label's top-left
  // Where the texture holds `text` whole while only its start `shown` is
  // typed: it is drawn clipped at `where.w`.
  bool showsStart = false;
  std::string shown;
};

struct RenderedText {
  TexturePtr texture;
  SdlSurfacePtr pixels;
};
// The line rendered white with alpha, for its coverage: the colour is given
// as it is drawn. Throws FatalError naming `what` ("the text of lbeMsgbox")
// where the font fails.
SdlSurfacePtr RenderTextPixels(TTF_Font* font, const std::string& utf8, std::string_view what);
// The same as a texture too; throws where the font or the renderer fails.
RenderedText RenderText(SDL_Renderer* renderer, TTF_Font* font, const std::string& utf8, std::string_view what);

// The area, relative to the top-left, where two renderings of a line differ;
// both are 32-bit with alpha, and fully transparent pixels are equal whatever
// their colour. A typed character changes little more than its own place, so
// only that is drawn and sent again. Empty where they look the same.
SDL_Rect ChangedArea(const SDL_Surface* before, const SDL_Surface* after);

}  // namespace velmora::platform
