#include "platform/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace velmora::platform {

namespace {

XErrorHandler previous = nullptr;

int LetWakeupsOfAGoneWindowPass(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous ? previous(display, error) : 0;
}

}  // namespace

void IgnoreWakeupsOfAGoneWindow() {
  if (previous) return;
  previous = XSetErrorHandler(LetWakeupsOfAGoneWindowPass);
}

}  // namespace velmora::platform
