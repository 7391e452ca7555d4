#include "platform/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>

namespace velmora::platform {

namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);

GetErrorText getErrorText = nullptr;

// A burst of errors (a window destroyed by another client, drawn into at
// every tick) is told once, not at every tick.
constexpr int kErrorsTold = 5;
int errorsSeen = 0;

int LogXError(Display* display, XErrorEvent* error) {
  if (++errorsSeen > kErrorsTold) return 0;
  char text[160] = "";
  if (getErrorText) getErrorText(display, error->error_code, text, sizeof text);
  if (text[0] == '\0') std::snprintf(text, sizeof text, "%d", error->error_code);
  std::fprintf(stderr, "velmora: X error %s in request %d.%d on 0x%lx; going on\n", text, error->request_code,
               error->minor_code, static_cast<unsigned long>(error->resourceid));
  if (errorsSeen == kErrorsTold) std::fputs("velmora: further X errors are not reported\n", stderr);
  std::fflush(stderr);
  return 0;
}

}  // namespace

void InstallXErrorHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The library SDL itself loads; kept loaded for as long as the handler may run.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  if (!xlib) return;  // no X11 here: SDL will not use it either
  const auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  getErrorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
  if (setErrorHandler) setErrorHandler(&LogXError);
}

int XConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

bool WaitForEvent(SDL_Event& event, int timeoutMs, int xConnection) {
  if (xConnection < 0) return SDL_WaitEventTimeout(&event, timeoutMs) == 1;
  // A pump takes in all the server has sent, Xlib's queue too (a reply
  // awaited in a handler may have brought events along), and sends all that
  // is ours; whatever comes after it makes the connection readable. Not
  // SDL_PollEvent: it pumps only once per pass through the queue, and what
  // Xlib took in meanwhile would then wait for the next tick.
  const auto next = [&event] {
    SDL_PumpEvents();
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
  };
  if (next()) return true;
  pollfd connection{xConnection, POLLIN, 0};
  // A signal ends the wait early, and the pump turns SIGINT and SIGTERM into
  // a quit event.
  if (poll(&connection, 1, timeoutMs) == 0) return false;
  return next();
}

void UseEmptyComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 1); }

}  // namespace velmora::platform
