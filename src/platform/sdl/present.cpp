#include "platform/sdl/present.h"

// The framebuffer's prefault is Linux's (MADV_POPULATE_WRITE).
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/fatal.h"
#include "platform/sdl/trace.h"

namespace velmora::platform {

namespace {

[[noreturn]] void DrawFails(const char* what) {
  throw FatalError(std::string("cannot draw the window: ") + what + ": " + SDL_GetError());
}

SDL_Rect ToSdl(const Rect& b) { return SDL_Rect{b.x, b.y, b.width, b.height}; }
Rect FromSdl(const SDL_Rect& r) { return Rect{r.x, r.y, r.w, r.h}; }

// Whether the framebuffer holds 0x00RRGGBB words, the picture's own layout, so the
// scaler writes into it without a conversion. Where the alpha of ARGB8888 is
// shown, the conversion makes it opaque.
bool TakesPictureWords(const SDL_Surface* framebuffer, bool alphaShows) {
  const Uint32 format = framebuffer->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || (format == SDL_PIXELFORMAT_ARGB8888 && !alphaShows);
}

}  // namespace

void Presenter::WindowCreated(SDL_Window* window, bool alphaShows) {
  window_ = window;
  alphaShows_ = alphaShows;
  shown_ = false;
  // SDL's RGB888 is a 32-bit word 0x00RRGGBB, the surface's own layout. The
  // surface is copied in and the labels are drawn over it by SDL's software
  // renderer, as they always were; the picture is ours to scale.
  picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888));
  if (!picture_) DrawFails("the picture");
  pictureRenderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
  if (!pictureRenderer_) DrawFails("the picture's renderer");
  fit_.reset();
  scaler_.reset();
  frameValid_ = false;
  labels_.DropRenderings();
  backlog_.DropRenderings();
  // Not before: opening the display sets the process's locale for a moment,
  // which the font configuration's parser must not see change under it.
  labels_.PrepareFonts();
  // The framebuffer is made now and its pages faulted in on a thread of their
  // own while the rest of start-up runs, rather than one by one as the first
  // frame writes them: at 1920 x 1080 those 8 MB took a fifth of the time to
  // the first frame. Faulting in leaves the pixels as they are.
  FinishPrefault();
#ifdef MADV_POPULATE_WRITE
  if (SDL_Surface* framebuffer = SDL_GetWindowSurface(window)) {
    // The page boundary is found by stepping back from the pixels, so the pointer
    // handed to madvise is never made up from an integer.
    auto* const pixels = static_cast<std::byte*>(framebuffer->pixels);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::byte* const start = pixels - reinterpret_cast<std::uintptr_t>(pixels) % page;
    std::byte* const end =
        pixels + static_cast<std::size_t>(framebuffer->h) * static_cast<std::size_t>(framebuffer->pitch);
    try {
      prefault_ = std::thread([start, end] {
        // Where the kernel cannot, the first frame faults the pages in itself.
        madvise(start, static_cast<std::size_t>(end - start), MADV_POPULATE_WRITE);
      });
    } catch (const std::system_error&) {
      // No thread to be had (memory is short): the first frame does it.
    }
  }
#endif
}

void Presenter::FinishPrefault() {
  if (prefault_.joinable()) prefault_.join();
}

void Presenter::WindowGoing() {
  FinishPrefault();
  window_ = nullptr;
  shown_ = false;
  labels_.DropRenderings();
  backlog_.DropRenderings();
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
  SDL_Surface* framebuffer = SDL_GetWindowSurface(window_);
  if (!framebuffer) DrawFails("the window's framebuffer");
  if (!fit_ || fit_->screenWidth() != framebuffer->w || fit_->screenHeight() != framebuffer->h) {
    fit_.emplace(framebuffer->w, framebuffer->h, kScreenWidth, kScreenHeight);
    scaler_.emplace(*fit_);
    frameValid_ = false;
    // The history's lines are set and placed for one screen's size.
    backlog_.DropRenderings();
  }
  return framebuffer;
}

// The surface goes back under the area, then every label that reaches into
// it is drawn there again, in order, and what lies above the labels.
void Presenter::Compose(const SDL_Rect& area) {
  SDL_Renderer* renderer = pictureRenderer_.get();
  SDL_RenderFlush(renderer);  // what the renderer still holds lands before the copy
  const Pixel* from = surface_.pixels().data() + static_cast<std::ptrdiff_t>(area.y) * kScreenWidth + area.x;
  auto* to = static_cast<std::uint8_t*>(picture_->pixels) + static_cast<std::ptrdiff_t>(area.y) * picture_->pitch +
             static_cast<std::ptrdiff_t>(area.x) * sizeof(Pixel);
  for (int y = 0; y < area.h; ++y) {
    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * picture_->pitch,
                from + static_cast<std::ptrdiff_t>(y) * kScreenWidth, static_cast<std::size_t>(area.w) * sizeof(Pixel));
  }
  SDL_RenderSetClipRect(renderer, &area);
  labels_.Draw(renderer, area);
  marker_.Draw(renderer, area);
  backlog_.Darken(renderer, picture_.get(), FromSdl(area));
  SDL_RenderSetClipRect(renderer, nullptr);
}

// The framebuffer's area from 0x00RRGGBB words of its size: where it takes
// them as they are they were written there; otherwise from `staging_`.
void Presenter::ScaleOut(const Rect& screenArea, SDL_Surface* framebuffer) {
  const auto* picture = static_cast<const std::uint32_t*>(picture_->pixels);
  const int picturePitch = picture_->pitch / 4;
  if (TakesPictureWords(framebuffer, alphaShows_)) {
    scaler_->Scale(picture, picturePitch, static_cast<std::uint32_t*>(framebuffer->pixels), framebuffer->pitch / 4,
                   screenArea);
    return;
  }
  staging_.resize(static_cast<std::size_t>(framebuffer->w) * static_cast<std::size_t>(framebuffer->h));
  scaler_->Scale(picture, picturePitch, staging_.data(), framebuffer->w, screenArea);
  Convert(screenArea, framebuffer);
}

void Presenter::Convert(const Rect& screenArea, SDL_Surface* framebuffer) {
  const int width = framebuffer->w;
  const std::uint32_t* from = staging_.data() + static_cast<std::ptrdiff_t>(screenArea.y) * width + screenArea.x;
  auto* to = static_cast<std::uint8_t*>(framebuffer->pixels) +
             static_cast<std::ptrdiff_t>(screenArea.y) * framebuffer->pitch +
             screenArea.x * framebuffer->format->BytesPerPixel;
  if (SDL_ConvertPixels(screenArea.width, screenArea.height, SDL_PIXELFORMAT_RGB888, from, width * 4,
                        framebuffer->format->format, to, framebuffer->pitch) != 0) {
    DrawFails("the framebuffer's colours");
  }
}

void Presenter::ScaleBehind(const Rect& screenArea) {
  scaler_->Scale(static_cast<const std::uint32_t*>(picture_->pixels), picture_->pitch / 4, behind_.data(),
                 fit_->screenWidth(), screenArea);
}

void Presenter::DeliverWithLines(const Rect& screenArea, SDL_Surface* framebuffer) {
  const bool direct = TakesPictureWords(framebuffer, alphaShows_);
  if (!direct) staging_.resize(behind_.size());
  std::uint32_t* const screen = direct ? static_cast<std::uint32_t*>(framebuffer->pixels) : staging_.data();
  const int pitch = direct ? framebuffer->pitch / 4 : framebuffer->w;
  const int width = fit_->screenWidth();
  for (int y = screenArea.y; y < screenArea.bottom(); ++y) {
    std::memcpy(screen + static_cast<std::ptrdiff_t>(y) * pitch + screenArea.x,
                behind_.data() + static_cast<std::ptrdiff_t>(y) * width + screenArea.x,
                static_cast<std::size_t>(screenArea.width) * sizeof(std::uint32_t));
  }
  backlog_.DrawLines(screen, pitch, screenArea);
  if (!direct) Convert(screenArea, framebuffer);
}

void Presenter::Present() {
  if (!picture_ || !shown_) return;
  // The prefault may still be running: faulting in leaves the pixels as they
  // are, and the first frame drawn beside it comes sooner than after it.
  const TraceSpan span("present");
  SDL_Surface* framebuffer = Framebuffer();
  // A frame that is still in the framebuffer needs only what changed drawn
  // again: the areas the surface was drawn on, and the labels whose captions
  // changed.
  const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
  std::vector<SDL_Rect> touched;
  for (const Rect& area : surface_.TakeChanges()) touched.push_back(ToSdl(area));
  labels_.RenderChanged(pictureRenderer_.get(), touched);
  marker_.Update(touched);
  std::vector<Rect> historyTouched, screenTouched;
  backlog_.Update(*fit_, historyTouched, screenTouched);
  for (const Rect& area : historyTouched) touched.push_back(ToSdl(area));
  // Each area is clipped to the picture; a label's lines never reach past
  // the label, as the label cache clips them to it.
  std::vector<SDL_Rect> changed;
  for (const SDL_Rect& where : touched) {
    SDL_Rect area;
    if (SDL_IntersectRect(&where, &whole, &area)) changed.push_back(area);
  }
  if (!frameValid_) changed.assign(1, whole);
  for (const SDL_Rect& area : changed) Compose(area);
  SDL_RenderFlush(pictureRenderer_.get());

  // Where on the screen it all lands.
  std::vector<Rect> screenAreas;
  if (!frameValid_) {
    screenAreas.push_back(fit_->placed());
  } else {
    for (const SDL_Rect& area : changed) {
      const Rect reach = scaler_->Reach(FromSdl(area));
      if (!reach.Empty()) screenAreas.push_back(reach);
    }
  }

  if (SDL_MUSTLOCK(framebuffer) && SDL_LockSurface(framebuffer) != 0) DrawFails("the window's framebuffer");
  if (!frameValid_) {
    // The bars around the picture are cleared once and stay clear.
    const Rect& p = fit_->placed();
    const SDL_Rect bars[] = {{0, 0, framebuffer->w, p.y},
                             {0, p.y + p.height, framebuffer->w, framebuffer->h - p.y - p.height},
                             {0, p.y, p.x, p.height},
                             {p.x + p.width, p.y, framebuffer->w - p.x - p.width, p.height}};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(framebuffer, &bar, SDL_MapRGB(framebuffer->format, 0, 0, 0));
    }
  }
  if (backlog_.Shown()) {
    behind_.resize(static_cast<std::size_t>(framebuffer->w) * static_cast<std::size_t>(framebuffer->h));
    for (const Rect& area : screenAreas) ScaleBehind(area);
    for (const Rect& area : screenTouched) {
      const Rect inside = area.Intersect(fit_->placed());
      if (!inside.Empty()) screenAreas.push_back(inside);
    }
    for (const Rect& area : screenAreas) DeliverWithLines(area, framebuffer);
  } else {
    // Closed, what lay behind the history's lines is let go.
    std::vector<std::uint32_t>().swap(behind_);
    for (const Rect& area : screenAreas) ScaleOut(area, framebuffer);
  }
  if (SDL_MUSTLOCK(framebuffer)) SDL_UnlockSurface(framebuffer);

  int sent = 0;
  if (!frameValid_) {
    sent = SDL_UpdateWindowSurface(window_);
    pixelsSent_ += static_cast<std::int64_t>(framebuffer->w) * framebuffer->h;
  } else if (!screenAreas.empty()) {
    std::vector<SDL_Rect> rects;
    for (const Rect& area : screenAreas) {
      rects.push_back(ToSdl(area));
      pixelsSent_ += static_cast<std::int64_t>(area.width) * area.height;
    }
    sent = SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  if (sent != 0) DrawFails("the window's framebuffer");
  frameValid_ = true;
  if (++presentCount_ == 1) TraceLine("first-present " + std::to_string(ClockNs(CLOCK_REALTIME)));
}

void Presenter::Resend() {
  if (!picture_ || !shown_) return;
  Framebuffer();
  if (!frameValid_) {
    Present();
    return;
  }
  if (SDL_UpdateWindowSurface(window_) != 0) DrawFails("the window's framebuffer");
}

}  // namespace velmora::platform
