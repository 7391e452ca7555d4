// Windows has no X beneath SDL: no X errors, compose table or visuals, and
// SDL's own wait, which sleeps on the thread's message queue and is woken by
// an event pushed from another thread (a console's Ctrl+C), sends no window
// anything. What the X forms watch for has one Windows form: a change of the
// screen's mode, which Windows announces to every top-level window. Another
// process cannot destroy the window (DestroyWindow works only on the
// creating thread's own windows), so that news never comes.
#include <SDL_syswm.h>
#include <windows.h>

#include <string>

#include "platform/sdl/x11.h"

namespace velmora::platform {

void InstallXErrorHandler() {}

void UseEmptyComposeTable() {}

int XConnectionOf(SDL_Window*) { return -1; }

std::optional<SDL_Rect> WatchWindowAndScreen(SDL_Window*) {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return SDL_Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

WindowNews ReadWindowNews(const SDL_Event& event, SDL_Window*) {
  WindowNews news;
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_WINDOWS) return news;
  const auto& message = event.syswm.msg->msg.win;
  if (message.msg == WM_DISPLAYCHANGE) {
    news.screen = SDL_Rect{0, 0, LOWORD(message.lParam), HIWORD(message.lParam)};
  }
  return news;
}

void ExpectWindowGone(SDL_Window*) {}

std::optional<ScreenColours> UseDrawableVisual() { return std::nullopt; }

// Windows' message box breaks long lines itself to fit the screen.
std::string FitToMessageBox(std::string_view message) { return std::string(message); }

bool WaitForEvent(SDL_Event& event, int timeoutMs, int) { return SDL_WaitEventTimeout(&event, timeoutMs) == 1; }

}  // namespace velmora::platform
