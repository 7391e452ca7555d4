#include "platform/sdl/present.h"

#include <string>

#include "platform/fatal.h"
#include "platform/sdl/trace.h"

namespace velmora::platform {

namespace {

[[noreturn]] void DrawFails(const char* what) {
  throw FatalError(std::string("cannot draw the window: ") + what + ": " + SDL_GetError());
}

SDL_Rect ToSdl(const PixelBox& b) { return SDL_Rect{b.x, b.y, b.width, b.height}; }
PixelBox FromSdl(const SDL_Rect& r) { return PixelBox{r.x, r.y, r.w, r.h}; }

bool Direct(const SDL_Surface* framebuffer) {
  const Uint32 format = framebuffer->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

void Presenter::WindowCreated(SDL_Window*) {
  // SDL's RGB888 is a 32-bit word 0x00RRGGBB, the surface's own layout. The
  // labels are drawn over the surface by SDL's software renderer, as they
  // always were; the picture it draws into is ours to scale.
  picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888));
  if (!picture_) DrawFails("the picture");
  pictureRenderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
  if (!pictureRenderer_) DrawFails("the picture's renderer");
  surfaceTexture_.reset(SDL_CreateTexture(pictureRenderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          kScreenWidth, kScreenHeight));
  if (!surfaceTexture_) DrawFails("the surface's texture");
  fit_.reset();
  scaler_.reset();
  frameValid_ = false;
  labels_.DropRenderings();
}

void Presenter::WindowGoing() {
  labels_.DropRenderings();
  surfaceTexture_.reset();
  pictureRenderer_.reset();
  picture_.reset();
  fit_.reset();
  scaler_.reset();
}

std::optional<PicturePoint> Presenter::ToPicture(int x, int y) const {
  if (!fit_) return PicturePoint{x, y};  // nothing drawn yet: the window is the picture
  return fit_->ToPicture(x, y);
}

SDL_Surface* Presenter::Framebuffer() {
  SDL_Surface* framebuffer = SDL_GetWindowSurface(window_.get());
  if (!framebuffer) DrawFails("the window's framebuffer");
  if (!fit_ || fit_->screenWidth() != framebuffer->w || fit_->screenHeight() != framebuffer->h) {
    fit_.emplace(framebuffer->w, framebuffer->h, kScreenWidth, kScreenHeight);
    scaler_.emplace(*fit_);
    frameValid_ = false;
  }
  return framebuffer;
}

// The surface goes back under the area, then every label that reaches into
// it is drawn there again, in order.
void Presenter::Compose(const SDL_Rect& area) {
  SDL_Renderer* renderer = pictureRenderer_.get();
  SDL_RenderSetClipRect(renderer, &area);
  SDL_RenderCopy(renderer, surfaceTexture_.get(), &area, &area);
  labels_.Draw(renderer, area);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void Presenter::ScaleOut(const PixelBox& screenArea, SDL_Surface* framebuffer) {
  const auto* picture = static_cast<const std::uint32_t*>(picture_->pixels);
  const int picturePitch = picture_->pitch / 4;
  if (Direct(framebuffer)) {
    scaler_->Scale(picture, picturePitch, static_cast<std::uint32_t*>(framebuffer->pixels), framebuffer->pitch / 4,
                   screenArea);
    return;
  }
  const int width = framebuffer->w;
  staging_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(framebuffer->h));
  scaler_->Scale(picture, picturePitch, staging_.data(), width, screenArea);
  const std::uint32_t* from = staging_.data() + static_cast<std::ptrdiff_t>(screenArea.y) * width + screenArea.x;
  auto* to = static_cast<std::uint8_t*>(framebuffer->pixels) + static_cast<std::ptrdiff_t>(screenArea.y) * framebuffer->pitch +
             screenArea.x * framebuffer->format->BytesPerPixel;
  if (SDL_ConvertPixels(screenArea.width, screenArea.height, SDL_PIXELFORMAT_RGB888, from, width * 4,
                        framebuffer->format->format, to, framebuffer->pitch) != 0) {
    DrawFails("the framebuffer's colours");
  }
}

void Presenter::Present() {
  if (!picture_ || !window_.shown()) return;
  const TraceSpan span("present");
  SDL_Surface* framebuffer = Framebuffer();
  // A frame that is still in the framebuffer and shows the same surface
  // needs only the labels whose captions changed drawn again.
  const bool wholeFrame = !frameValid_ || surface_.dirty();
  if (surface_.dirty()) {
    SDL_UpdateTexture(surfaceTexture_.get(), nullptr, surface_.pixels().data(), kScreenWidth * sizeof(Pixel));
    surface_.ClearDirty();
  }
  const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
  std::vector<SDL_Rect> touched;
  labels_.RenderChanged(pictureRenderer_.get(), touched);
  // Each area is clipped to the picture; a label's lines never reach past
  // the label, as the label cache clips them to it.
  std::vector<SDL_Rect> changed;
  for (const SDL_Rect& where : touched) {
    SDL_Rect area;
    if (SDL_IntersectRect(&where, &whole, &area)) changed.push_back(area);
  }
  if (wholeFrame) changed.assign(1, whole);
  for (const SDL_Rect& area : changed) Compose(area);
  SDL_RenderFlush(pictureRenderer_.get());

  if (SDL_MUSTLOCK(framebuffer) && SDL_LockSurface(framebuffer) != 0) DrawFails("the window's framebuffer");
  if (!frameValid_) {
    // The bars around the picture are cleared once and stay clear.
    SDL_FillRect(framebuffer, nullptr, SDL_MapRGB(framebuffer->format, 0, 0, 0));
    ScaleOut(fit_->placed(), framebuffer);
  } else {
    for (const SDL_Rect& area : changed) ScaleOut(scaler_->Reach(FromSdl(area)), framebuffer);
  }
  if (SDL_MUSTLOCK(framebuffer)) SDL_UnlockSurface(framebuffer);

  int sent = 0;
  if (!frameValid_) {
    sent = SDL_UpdateWindowSurface(window_.get());
  } else {
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& area : changed) {
      const PixelBox reach = scaler_->Reach(FromSdl(area));
      if (!reach.Empty()) rects.push_back(ToSdl(reach));
    }
    if (!rects.empty()) sent = SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
  }
  if (sent != 0) DrawFails("the window's framebuffer");
  frameValid_ = true;
  if (++presentCount_ == 1) TraceLine("first-present " + std::to_string(ClockNs(CLOCK_REALTIME)));
}

void Presenter::Resend() {
  if (!picture_ || !window_.shown()) return;
  Framebuffer();
  if (!frameValid_) {
    Present();
    return;
  }
  if (SDL_UpdateWindowSurface(window_.get()) != 0) DrawFails("the window's framebuffer");
}

}  // namespace velmora::platform
