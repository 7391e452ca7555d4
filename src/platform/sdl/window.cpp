#include "platform/sdl/window.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/ascii_case.h"
#include "platform/fatal.h"
#include "platform/sdl/display_wait_bound.h"
#include "platform/sdl/video_route.h"
#include "platform/sdl/x11.h"
#include "platform/surface.h"

namespace velmora::platform {

namespace {

[[noreturn]] void ScreenFails(const std::string& what) { throw FatalError("cannot take the screen: " + what); }

// SDL falls back to drivers that show nothing when no display is reachable;
// those count as a display only when the environment asks for them by name.
bool AskedForDriver(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  return ContainsIgnoringCase(asked, driver);
}

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(SdlWindow& window) : window_(window) { window_.OpenVideo(); }
  ~SdlDisplay() override { window_.CloseVideo(); }

  void SetCooperativeLevel(int flags) override {
    if (flags == kCooperativeFullscreenExclusive) {
      window_.Take();
    } else if (flags == kCooperativeNormal) {
      window_.GiveBack();
    } else {
      throw FatalError("cannot set the cooperative level " + std::to_string(flags));
    }
  }
  void SetDisplayMode(int width, int height, int bitsPerPixel) override {
    window_.CheckDisplayMode(width, height, bitsPerPixel);
  }
  // The monitor's mode was never changed; leaving is hiding the window.
  void RestoreDisplayMode() override { window_.Hide(); }

 private:
  SdlWindow& window_;
};

}  // namespace

SdlWindow::~SdlWindow() { CloseAllVideo(); }

void SdlWindow::OpenVideo() {
  if (videoUsers_ == 0) {
    if (!NoScreenReason().empty()) ScreenFails(NoScreenReason());
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A full-screen window wears no decorations: no plugin library to look
    // for, and nothing said on stderr when there is none.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    // SDL's X11 driver drops a press that comes within 10 ms of the focus
    // arriving: the click that gives the window back its focus, or one right
    // after the window appears. Every press of the reader's counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    InstallXErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ScreenFails(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_DisplayMode mode{};
    if (driver && std::strcmp(driver, "x11") == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0 &&
        mode.format == SDL_PIXELFORMAT_UNKNOWN) {
      colours_ = UseDrawableVisual();
      if (colours_ && colours_->switched) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ScreenFails(SDL_GetError());
        driver = SDL_GetCurrentVideoDriver();
      }
    }
    // The window's own framebuffer, drawn by us: no OpenGL start-up on the
    // first frame, nothing running while the window is idle, and only the
    // rectangles that changed sent to the display. SDL's Wayland driver has
    // no such framebuffer, only one kept in a texture, which it gets unless
    // told not to; SDL reads the hint when the window's surface is first made.
    if (!(driver && std::strcmp(driver, "wayland") == 0)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (const char* invisible : {"offscreen", "dummy"}) {
      if (driver && std::strcmp(driver, invisible) == 0 && !AskedForDriver(invisible)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ScreenFails("no display is reachable");
      }
    }
  }
  ++videoUsers_;
}

void SdlWindow::CloseVideo() {
  if (videoUsers_ == 0) return;
  if (--videoUsers_ == 0) {
    GiveBack();
    const DisplayWaitBound bound;  // closing the connection waits for the server
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void SdlWindow::CloseAllVideo() {
  GiveBack();
  while (videoUsers_ > 0) CloseVideo();
}

void SdlWindow::Take() {
  if (window_) return;
  if (videoUsers_ == 0) ScreenFails("the display has not been opened");
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  SDL_Rect usable = bounds;
  SDL_GetDisplayBounds(0, &bounds);
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
  // A borderless window at the screen's own size and place covers it
  // without SDL's full-screen request, which waits up to 100 ms for a
  // window manager that may not exist. Where panels take part of the
  // screen there is a window manager, and it is asked for full screen. A
  // Wayland client places no window of its own, and SDL 2.26 says the usable
  // bounds are the whole screen there, panels or not: always asked.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!SDL_RectEquals(&bounds, &usable) || (driver && std::strcmp(driver, "wayland") == 0)) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_.reset(SDL_CreateWindow(title_.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, flags));
  if (!window_) ScreenFails(SDL_GetError());
  // No input method may take the keys: every key advances the text.
  SDL_StopTextInput();
  xConnection_ = XConnectionOf(window_.get());
  const std::optional<SDL_Rect> screen = WatchWindowAndScreen(window_.get());
  coversScreen_ = !(flags & SDL_WINDOW_FULLSCREEN_DESKTOP) && screen && SDL_RectEquals(&*screen, &bounds);
  lost_ = false;
  user_.WindowCreated(window_.get(), alphaShows());
}

void SdlWindow::GiveBack() {
  if (window_) {
    user_.WindowGoing();
    const DisplayWaitBound bound;  // hiding and destroying wait for the server
    if (lost_) {
      ExpectWindowGone(window_.get());
    } else {
      SDL_HideWindow(window_.get());
    }
    window_.reset();
  }
  xConnection_ = -1;
  shown_ = false;
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_.get());
  shown_ = everShown_ = true;
  user_.WindowShown(true);
}

void SdlWindow::Hide() {
  if (window_ && !lost_) {
    const DisplayWaitBound bound;  // hiding waits for the server to say it is done
    SDL_HideWindow(window_.get());
  }
  shown_ = false;
  user_.WindowShown(false);
}

void SdlWindow::FollowScreen(const SDL_Rect& screen) {
  if (!window_ || lost_ || !coversScreen_) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window_.get(), &x, &y);
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (x == screen.x && y == screen.y && width == screen.w && height == screen.h) return;
  SDL_SetWindowPosition(window_.get(), screen.x, screen.y);
  SDL_SetWindowSize(window_.get(), screen.w, screen.h);
}

void SdlWindow::CheckDisplayMode(int width, int height, int bitsPerPixel) const {
  const std::string mode =
      std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(bitsPerPixel);
  if (!window_) throw FatalError("cannot set the display mode " + mode + ": the screen has not been taken");
  if (width != kScreenWidth || height != kScreenHeight || bitsPerPixel != 32) {
    throw FatalError("cannot set the display mode " + mode + ": the window is 640 x 480 x 32");
  }
  // 32 bits per pixel is eight bits for each of red, green and blue.
  const Uint32 format = SDL_GetWindowPixelFormat(window_.get());
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BITSPERPIXEL(format) < 24) {
    // SDL counts no bits in a format it does not know; the screen's own depth says more.
    const int bits = format == SDL_PIXELFORMAT_UNKNOWN && colours_ ? colours_->depth : SDL_BITSPERPIXEL(format);
    throw FatalError("cannot set the display mode " + mode + ": the screen shows " + std::to_string(bits) +
                     "-bit colour");
  }
}

std::unique_ptr<Display> SdlWindow::CreateDisplay() { return std::make_unique<SdlDisplay>(*this); }

}  // namespace velmora::platform
