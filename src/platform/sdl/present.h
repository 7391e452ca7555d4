// Presenting: the surface with the labels and the wait marker above it
// composed into the 640 x 480 picture, darkened where the history is open,
// scaled to fill the screen, the history's lines drawn on the screen itself,
// and sent to the display: the whole frame when it must be, otherwise only
// the rectangles that changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl/backlog_layer.h"
#include "platform/sdl/label_cache.h"
#include "platform/sdl/screen_fit.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/wait_marker.h"
#include "platform/sdl/window.h"
#include "platform/surface.h"

namespace velmora::platform {

class Presenter : public WindowUser {
 public:
  Presenter(Surface& surface, LabelCache& labels, WaitMarker& marker, BacklogLayer& backlog)
      : surface_(surface), labels_(labels), marker_(marker), backlog_(backlog) {}
  ~Presenter() override { FinishPrefault(); }
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  void WindowCreated(SDL_Window* window, bool alphaShows) override;
  void WindowShown(bool shown) override { shown_ = shown; }
  void WindowGoing() override;

  // The window no longer holds the last frame: the next present is whole.
  void Invalidate() { frameValid_ = false; }
  bool Changed() const { return surface_.Changed() || labels_.AnyChanged() || marker_.Pending() || backlog_.Pending(); }
  // Draws what changed since the last present, if the window is shown.
  void Present();
  // Sends the frame the window already holds to the display again, as after
  // the window was uncovered.
  void Resend();

  // The picture pixel at a point of the window, or none outside the picture.
  std::optional<PicturePoint> ToPicture(int x, int y) const;

  int presentCount() const { return presentCount_; }
  std::int64_t pixelsSent() const { return pixelsSent_; }

 private:
  // The window's framebuffer at its present size, the fit renewed if the
  // size changed.
  SDL_Surface* Framebuffer();
  void FinishPrefault();
  void Compose(const SDL_Rect& area);
  void ScaleOut(const Rect& screenArea, SDL_Surface* framebuffer);
  void Convert(const Rect& screenArea, SDL_Surface* framebuffer);
  // With the history open: the darkened picture's area scaled to the screen
  // behind the history's lines, kept there; then the screen's area from it
  // with the lines over it.
  void ScaleBehind(const Rect& screenArea);
  void DeliverWithLines(const Rect& screenArea, SDL_Surface* framebuffer);

  SDL_Window* window_ = nullptr;  // while there is one
  bool alphaShows_ = false;
  bool shown_ = false;
  Surface& surface_;
  LabelCache& labels_;
  WaitMarker& marker_;
  BacklogLayer& backlog_;
  // The picture: the surface and the labels drawn over it, at 640 x 480.
  SdlSurfacePtr picture_;
  RendererPtr pictureRenderer_;
  std::optional<ScreenFit> fit_;
  std::optional<PictureScaler> scaler_;
  // Where the framebuffer is not 0x00RRGGBB words the scaled rectangles are
  // written here first, then converted.
  std::vector<std::uint32_t> staging_;
  // While the history is open: the screen as it is behind the history's
  // lines, 0x00RRGGBB, the framebuffer's size.
  std::vector<std::uint32_t> behind_;
  bool frameValid_ = false;  // the framebuffer holds the last frame drawn, whole
  int presentCount_ = 0;
  std::int64_t pixelsSent_ = 0;
  std::thread prefault_;  // faulting in a new framebuffer's pages
};

}  // namespace velmora::platform
