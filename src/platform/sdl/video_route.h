// Which of SDL's video drivers may start, chosen before SDL starts. SDL 2.26
// crashes while its Wayland driver starts on a compositor that offers no seat
// (no keyboard, no pointer: a headless one), and the X input method's empty
// compose table, set for X11, is a file that xkbcommon on Wayland complains
// about. So the compositor is asked first, and the environment set to match.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// What a connection to the Wayland compositor found.
enum class Compositor {
  Unknown,  // none reached, or none asked (SDL finds its own way)
  WithSeat,
  WithoutSeat,
};

enum class VideoRoute {
  AsSdlChooses,  // X11 first, as SDL tries its drivers
  X11,           // X11 only: SDL must not go on to a seatless Wayland
  Wayland,
  NoScreen,  // a seatless compositor and no X display: nothing to show on
};

// Whether the compositor is worth asking: SDL_VIDEODRIVER (empty when unset)
// lets SDL reach Wayland.
bool MayReachWayland(std::string_view askedDriver);

// The route, from SDL_VIDEODRIVER (empty when unset), whether DISPLAY names
// an X display, and what the compositor offers.
VideoRoute ChooseVideoRoute(std::string_view askedDriver, bool xDisplay, Compositor compositor);

// Connects to the compositor SDL would use ($WAYLAND_DISPLAY, or wayland-0
// in $XDG_RUNTIME_DIR) and asks whether it offers a seat. A socket handed
// over in WAYLAND_SOCKET is SDL's to take, and is left alone.
Compositor AskCompositor();

// Chooses the route for this process and sets the environment for it: only
// X11 given an empty compose table, and SDL_VIDEODRIVER=x11 when SDL must
// not try Wayland. Call it before any thread starts.
void ChooseVideoDriver();

// The reason there is no screen to show on, when the route is NoScreen;
// empty otherwise.
const std::string& NoScreenReason();

}  // namespace velmora::platform
