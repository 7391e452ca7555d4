// Windows has no X beneath SDL: nothing to set up or watch beyond what SDL
// reports itself, and SDL's own wait, which sleeps on the thread's message
// queue and is woken by an event pushed from another thread (a console's
// Ctrl+C), sends no window anything.
#include "platform/sdl/x11.h"

namespace velmora::platform {

void InstallXErrorHandler() {}

void UseEmptyComposeTable() {}

int XConnectionOf(SDL_Window*) { return -1; }

std::optional<SDL_Rect> WatchWindowAndScreen(SDL_Window*) { return std::nullopt; }

WindowNews ReadWindowNews(const SDL_Event&, SDL_Window*) { return {}; }

void ExpectWindowGone(SDL_Window*) {}

bool WaitForEvent(SDL_Event& event, int timeoutMs, int) { return SDL_WaitEventTimeout(&event, timeoutMs) == 1; }

}  // namespace velmora::platform
