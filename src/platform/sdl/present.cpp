#include "platform/sdl/present.h"

#include <vector>

#include "platform/fatal.h"
#include "platform/sdl/trace.h"

namespace velmora::platform {

void Presenter::RendererCreated(SDL_Renderer* renderer) {
  // SDL's RGB888 is a 32-bit word 0x00RRGGBB, the surface's own layout.
  surfaceTexture_.reset(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight));
  if (!surfaceTexture_) throw FatalError(std::string("cannot take the screen: ") + SDL_GetError());
  // The software renderer draws straight into the window's framebuffer,
  // which keeps the last frame: a present need only redraw what changed.
  SDL_RendererInfo info{};
  frameKept_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  frameValid_ = false;
  labels_.DropRenderings();
}

void Presenter::RendererGoing() {
  labels_.DropRenderings();
  surfaceTexture_.reset();
}

void Presenter::Present() {
  SDL_Renderer* renderer = window_.renderer();
  if (!renderer || !window_.shown()) return;
  const TraceSpan span("present");
  // A frame that is still on the window and shows the same surface needs
  // only the labels whose captions changed drawn again.
  const bool wholeFrame = !frameValid_ || surface_.dirty();
  if (surface_.dirty()) {
    SDL_UpdateTexture(surfaceTexture_.get(), nullptr, surface_.pixels().data(), kScreenWidth * sizeof(Pixel));
    surface_.ClearDirty();
  }
  const SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
  std::vector<SDL_Rect> touched;
  labels_.RenderChanged(renderer, touched);
  // Each area is clipped to the screen; a label's lines never reach past
  // the label, as the label cache clips them to it.
  std::vector<SDL_Rect> changedAreas;
  for (const SDL_Rect& where : touched) {
    SDL_Rect area;
    if (SDL_IntersectRect(&where, &screen, &area)) changedAreas.push_back(area);
  }
  if (wholeFrame) {
    // The surface covers the whole picture; only the bars around it, if
    // the window is larger, need clearing, and they stay clear.
    if (!frameValid_) SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, surfaceTexture_.get(), nullptr, nullptr);
    labels_.Draw(renderer, screen);
  } else {
    // The surface goes back under a changed label, then every label that
    // reaches into that area is drawn there again, in order.
    for (const SDL_Rect& area : changedAreas) {
      SDL_RenderSetClipRect(renderer, &area);
      SDL_RenderCopy(renderer, surfaceTexture_.get(), &area, &area);
      labels_.Draw(renderer, area);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderPresent(renderer);
  frameValid_ = frameKept_;
  if (++presentCount_ == 1) TraceLine("first-present " + std::to_string(ClockNs(CLOCK_REALTIME)));
}

}  // namespace velmora::platform
