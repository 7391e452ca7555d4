#include "platform/sdl/video_route.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

#include "platform/ascii_case.h"
#include "platform/sdl/x11.h"

namespace velmora::platform {

namespace {

std::string noScreenReason;

// SDL_VIDEODRIVER may list several drivers; SDL tries the first one first.
std::string_view FirstDriver(std::string_view asked) {
  const std::size_t comma = asked.find(',');
  return comma == std::string_view::npos ? asked : asked.substr(0, comma);
}

bool IsWayland(std::string_view driver) { return EqualsIgnoringCase(FirstDriver(driver), "wayland"); }

void NoteGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface, uint32_t /*version*/) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}
void NoteGlobalGone(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}
const wl_registry_listener kRegistryListener{NoteGlobal, NoteGlobalGone};

const char* NonEmpty(const char* value) { return value && value[0] ? value : nullptr; }

}  // namespace

bool MayReachWayland(std::string_view askedDriver) { return askedDriver.empty() || IsWayland(askedDriver); }

VideoRoute ChooseVideoRoute(std::string_view askedDriver, bool xDisplay, Compositor compositor) {
  if (!MayReachWayland(askedDriver)) return VideoRoute::AsSdlChooses;
  if (compositor == Compositor::WithoutSeat) return xDisplay ? VideoRoute::X11 : VideoRoute::NoScreen;
  // SDL tries X11 before Wayland: asked for nothing with an X display (an
  // XWayland desktop, say), it takes that.
  if (IsWayland(askedDriver) || (!xDisplay && compositor == Compositor::WithSeat)) return VideoRoute::Wayland;
  return VideoRoute::AsSdlChooses;
}

Compositor AskCompositor() {
  if (NonEmpty(std::getenv("WAYLAND_SOCKET"))) return Compositor::Unknown;
  // Without a runtime folder libwayland names none on stderr; SDL would find none either.
  const char* name = NonEmpty(std::getenv("WAYLAND_DISPLAY"));
  if (!(name && name[0] == '/') && !NonEmpty(std::getenv("XDG_RUNTIME_DIR"))) return Compositor::Unknown;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Compositor::Unknown;
  bool seat = false;
  Compositor found = Compositor::Unknown;
  if (wl_registry* registry = wl_display_get_registry(display)) {
    wl_registry_add_listener(registry, &kRegistryListener, &seat);
    // The first round trip brings every global the compositor has.
    if (wl_display_roundtrip(display) >= 0) found = seat ? Compositor::WithSeat : Compositor::WithoutSeat;
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return found;
}

void ChooseVideoDriver() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string_view askedDriver = asked ? asked : "";
  const bool xDisplay = NonEmpty(std::getenv("DISPLAY")) != nullptr;
  const Compositor compositor = MayReachWayland(askedDriver) ? AskCompositor() : Compositor::Unknown;
  switch (ChooseVideoRoute(askedDriver, xDisplay, compositor)) {
    case VideoRoute::X11:
      setenv("SDL_VIDEODRIVER", "x11", 1);
      UseEmptyComposeTable();
      break;
    case VideoRoute::AsSdlChooses:
      UseEmptyComposeTable();
      break;
    case VideoRoute::Wayland:
      break;
    case VideoRoute::NoScreen:
      noScreenReason =
          "the Wayland compositor offers no seat (no keyboard, no pointer), and DISPLAY names no X display";
      break;
  }
}

const std::string& NoScreenReason() { return noScreenReason; }

}  // namespace velmora::platform
