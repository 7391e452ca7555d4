#include "platform/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/process.h"
#include "platform/sdl/message_wrap.h"

namespace velmora::platform {

namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using GetWindowAttributes = Status (*)(Display*, Window, XWindowAttributes*);
using SelectInput = int (*)(Display*, Window, long);
using PutBackEvent = int (*)(Display*, XEvent*);
using OpenDisplay = Display* (*)(const char*);
using CloseDisplay = int (*)(Display*);
using MatchVisualInfo = Status (*)(Display*, int, int, int, XVisualInfo*);
using CreateFontSet = XFontSet (*)(Display*, const char*, char***, int*, char**);
using FreeFontSet = void (*)(Display*, XFontSet);
using FreeStringList = void (*)(char**);
using Utf8TextExtents = int (*)(XFontSet, const char*, int, XRectangle*, XRectangle*);
using GetErrorText = int (*)(Display*, int, char*, int);

GetErrorText getErrorText = nullptr;
void* xlib = nullptr;

template <typename F>
F XlibFunction(const char* name) {
  return xlib ? reinterpret_cast<F>(dlsym(xlib, name)) : nullptr;
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && xlib;
}

// A burst of errors (a window destroyed by another client, drawn into at
// every tick) is told once, not at every tick.
constexpr int kErrorsTold = 5;
int errorsSeen = 0;

// The window SDL made for us, once watched.
Window ourWindow = 0;

int LogXError(Display* display, XErrorEvent* error) {
  // Our window is never destroyed while it is drawn into: an error naming it
  // as missing means another client destroyed it, and the program is ending
  // for that already, as it does when the window is closed.
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == ourWindow) return 0;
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

// Xlib's own handler for a connection that has gone (the X server ended or
// was killed) writes its own line and exits with a status that may be 0. The
// screen is lost, so that is a failure: one line of ours, status 1, and
// nothing run on the way out that could touch the dead connection again.
int EndOnLostConnection(Display* /*display*/) {
  const char* name = std::getenv("DISPLAY");
  char line[160];
  const int length =
      std::snprintf(line, sizeof line, "lost the connection to the X server%s%s", name ? " " : "", name ? name : "");
  WriteFatalLine(std::string_view(line, length < 0 ? 0 : std::min<std::size_t>(length, sizeof line - 1)));
  _exit(1);
}

}  // namespace

void InstallXErrorHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The library SDL itself loads; kept loaded for as long as the handler may run.
  xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  if (!xlib) return;  // no X11 here: SDL will not use it either
  getErrorText = XlibFunction<GetErrorText>("XGetErrorText");
  if (const auto setErrorHandler = XlibFunction<SetErrorHandler>("XSetErrorHandler")) setErrorHandler(&LogXError);
  if (const auto setIOErrorHandler = XlibFunction<SetIOErrorHandler>("XSetIOErrorHandler")) {
    setIOErrorHandler(&EndOnLostConnection);
  }
}

int XConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return -1;
  return ConnectionNumber(info.info.x11.display);
}

std::optional<SDL_Rect> WatchWindowAndScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  const auto getAttributes = XlibFunction<GetWindowAttributes>("XGetWindowAttributes");
  const auto selectInput = XlibFunction<SelectInput>("XSelectInput");
  if (!X11Info(window, info) || !getAttributes || !selectInput) return std::nullopt;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  Display* display = info.info.x11.display;
  ourWindow = info.info.x11.window;
  XWindowAttributes root{};
  if (!getAttributes(display, DefaultRootWindow(display), &root)) return std::nullopt;
  // Added to what SDL may have asked of the root window itself.
  selectInput(display, DefaultRootWindow(display), root.your_event_mask | StructureNotifyMask);
  return SDL_Rect{0, 0, root.width, root.height};
}

WindowNews ReadWindowNews(const SDL_Event& event, SDL_Window* window) {
  WindowNews news;
  SDL_SysWMinfo info;
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11 || !X11Info(window, info)) {
    return news;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == info.info.x11.window) {
    news.destroyed = true;
  } else if (x.type == ConfigureNotify && x.xconfigure.window == DefaultRootWindow(info.info.x11.display)) {
    news.screen = SDL_Rect{0, 0, x.xconfigure.width, x.xconfigure.height};
  }
  return news;
}

void ExpectWindowGone(SDL_Window* window) {
  SDL_SysWMinfo info;
  const auto putBack = XlibFunction<PutBackEvent>("XPutBackEvent");
  if (!X11Info(window, info) || !putBack) return;
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = info.info.x11.display;
  unmapped.xunmap.event = info.info.x11.window;
  unmapped.xunmap.window = info.info.x11.window;
  putBack(info.info.x11.display, &unmapped);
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

std::optional<ScreenColours> UseDrawableVisual() {
  const auto openDisplay = XlibFunction<OpenDisplay>("XOpenDisplay");
  const auto closeDisplay = XlibFunction<CloseDisplay>("XCloseDisplay");
  const auto matchVisual = XlibFunction<MatchVisualInfo>("XMatchVisualInfo");
  if (!openDisplay || !closeDisplay || !matchVisual) return std::nullopt;
  Display* display = openDisplay(nullptr);
  if (!display) return std::nullopt;
  const int screen = DefaultScreen(display);
  ScreenColours colours{DefaultDepth(display, screen)};
  const auto eightBitsEach = [](const XVisualInfo& v) {
    return v.red_mask == 0xff0000 && v.green_mask == 0xff00 && v.blue_mask == 0xff;
  };
  XVisualInfo visual{};
  for (const int depth : {24, 32}) {
    if (matchVisual(display, screen, depth, TrueColor, &visual) && eightBitsEach(visual)) {
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(visual.visualid));
      // SDL reads the visual to use from the environment only.
      setenv("SDL_VIDEO_X11_VISUALID", id, 1);
      colours.switched = true;
      colours.withAlpha = depth == 32;
      break;
    }
  }
  closeDisplay(display);
  return colours;
}

std::string FitToMessageBox(std::string_view message) {
  const auto openDisplay = XlibFunction<OpenDisplay>("XOpenDisplay");
  const auto closeDisplay = XlibFunction<CloseDisplay>("XCloseDisplay");
  const auto createFontSet = XlibFunction<CreateFontSet>("XCreateFontSet");
  const auto freeFontSet = XlibFunction<FreeFontSet>("XFreeFontSet");
  const auto freeStringList = XlibFunction<FreeStringList>("XFreeStringList");
  const auto extents = XlibFunction<Utf8TextExtents>("Xutf8TextExtents");
  std::string text(message);
  if (!openDisplay || !closeDisplay || !createFontSet || !freeFontSet || !freeStringList || !extents) return text;
  Display* display = openDisplay(nullptr);
  if (!display) return text;
  // The box picks its fonts in the user's locale, in a process of its own.
  const char* current = setlocale(LC_ALL, nullptr);
  const std::string saved = current ? current : "C";
  setlocale(LC_ALL, "");
  char** missing = nullptr;
  int missingCount = 0;
  char* fallback = nullptr;
  // The font SDL's box asks for.
  XFontSet font = createFontSet(display, "-*-*-medium-r-normal--*-120-*-*-*-*-*-*", &missing, &missingCount, &fallback);
  if (missing) freeStringList(missing);
  if (font) {
    // The box is 30 pixels wider than its text; a few more keep its edges on the screen.
    constexpr int kBoxAroundText = 30 + 2 * 8;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    text = WrapMessage(message, screenWidth - kBoxAroundText, [&](std::string_view line) {
      XRectangle ink{}, logical{};
      extents(font, line.data(), static_cast<int>(line.size()), &ink, &logical);
      return static_cast<int>(logical.width);
    });
    freeFontSet(display, font);
  }
  setlocale(LC_ALL, saved.c_str());
  closeDisplay(display);
  return text;
}

void UseEmptyComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 1); }

}  // namespace velmora::platform
