// Window and display: the video subsystem, the one borderless window that
// covers the screen, and the display objects of start-up that take the screen
// and give it back.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/host.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/x11.h"

namespace velmora::platform {

// What draws into the window and holds what belongs to it.
// Whoever draws into the window hears of it here, and needs nothing else of
// the window: it is told what it may draw on and when it shows.
class WindowUser {
 public:
  virtual ~WindowUser() = default;
  // `alphaShows`: the framebuffer's alpha is shown (by a compositor), so
  // what is drawn must be opaque.
  virtual void WindowCreated(SDL_Window* window, bool alphaShows) = 0;
  virtual void WindowShown(bool shown) = 0;
  // Called before the window is destroyed.
  virtual void WindowGoing() = 0;
};

class SdlWindow {
 public:
  // `title` is the window's title, UTF-8.
  SdlWindow(WindowUser& user, std::string title) : user_(user), title_(std::move(title)) {}
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The video subsystem is shared by counting; the last close gives the
  // screen back. Throws FatalError where no display is reachable.
  void OpenVideo();
  void CloseVideo();
  void CloseAllVideo();

  // Creates the hidden window over the whole screen; throws FatalError.
  void Take();
  void GiveBack();
  void Show();
  void Hide();
  // Throws FatalError unless the mode is the window's own, 640 x 480 in
  // colours of at least eight bits each.
  void CheckDisplayMode(int width, int height, int bitsPerPixel) const;

  // Another client destroyed the window: from now on nothing waits for it.
  void Lost() { lost_ = true; }
  bool lost() const { return lost_; }
  // The screen took a new size: a window that covered the screen covers it
  // again. A full-screen window is the window manager's to fit.
  void FollowScreen(const SDL_Rect& screen);

  bool taken() const { return window_ != nullptr; }
  // The framebuffer's alpha is shown (by a compositor): it must be opaque.
  bool alphaShows() const { return colours_ && colours_->withAlpha; }
  bool shown() const { return shown_; }
  bool everShown() const { return everShown_; }
  SDL_Window* get() const { return window_.get(); }
  // The X connection the window's events come on; -1 without a window or X11.
  int xConnection() const { return xConnection_; }

  // The display objects of start-up: opening video, taking the screen
  // (cooperative level 17) and giving it back (level 8, or release).
  std::unique_ptr<Display> CreateDisplay();

 private:
  WindowUser& user_;
  const std::string title_;
  int videoUsers_ = 0;
  WindowPtr window_;
  int xConnection_ = -1;
  std::optional<ScreenColours> colours_;  // where SDL knows no format for the screen
  bool coversScreen_ = false;             // placed over the whole screen by us
  bool lost_ = false;
  bool shown_ = false;
  bool everShown_ = false;
};

}  // namespace velmora::platform
