#include "platform/sdl/video_route.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace velmora::platform {
namespace {

TEST(VideoRoute, ASeatlessCompositorIsNeverGivenToSdl) {
  using C = Compositor;
  using R = VideoRoute;
  const struct {
    const char* asked;
    bool xDisplay;
    Compositor compositor;
    VideoRoute route;
  } cases[] = {
      // Asked for Wayland by name.
      {"wayland", false, C::WithSeat, R::Wayland},
      {"Wayland,x11", true, C::WithSeat, R::Wayland},
      {"wayland", true, C::WithoutSeat, R::X11},
      {"wayland", false, C::WithoutSeat, R::NoScreen},
      {"wayland", false, C::Unknown, R::Wayland},  // SDL says itself that it finds none
      // Asked for nothing: SDL tries X11 first.
      {"", true, C::WithSeat, R::AsSdlChooses},
      {"", true, C::Unknown, R::AsSdlChooses},
      {"", true, C::WithoutSeat, R::X11},
      {"", false, C::WithSeat, R::Wayland},
      {"", false, C::WithoutSeat, R::NoScreen},
      {"", false, C::Unknown, R::AsSdlChooses},
      // Asked for another driver: SDL never reaches Wayland.
      {"x11", false, C::WithoutSeat, R::AsSdlChooses},
      {"x11,wayland", true, C::WithoutSeat, R::AsSdlChooses},
      {"offscreen", false, C::Unknown, R::AsSdlChooses},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseVideoRoute(c.asked, c.xDisplay, c.compositor), c.route)
        << "SDL_VIDEODRIVER '" << c.asked << "', X display " << c.xDisplay << ", compositor "
        << static_cast<int>(c.compositor);
  }
  EXPECT_TRUE(MayReachWayland(""));
  EXPECT_TRUE(MayReachWayland("WAYLAND"));
  EXPECT_FALSE(MayReachWayland("x11,wayland"));
}

// Where no compositor can be reached, asking costs nothing and says nothing:
// libwayland names a missing runtime folder on stderr, and a socket handed
// over in WAYLAND_SOCKET would be taken from SDL.
TEST(VideoRoute, AskingWhereNoCompositorIsSaysNothing) {
  const struct {
    const char* runtime;
    const char* display;
    const char* socket;
  } cases[] = {
      {nullptr, nullptr, nullptr},
      {nullptr, "wayland-7", nullptr},
      {"/nonexistent-velmora-runtime", nullptr, nullptr},
      {"/nonexistent-velmora-runtime", "/nonexistent-velmora-runtime/w", nullptr},
      {"/nonexistent-velmora-runtime", nullptr, "3"},
  };
  auto set = [](const char* variable, const char* value) { value ? setenv(variable, value, 1) : unsetenv(variable); };
  for (const auto& c : cases) {
    set("XDG_RUNTIME_DIR", c.runtime);
    set("WAYLAND_DISPLAY", c.display);
    set("WAYLAND_SOCKET", c.socket);
    testing::internal::CaptureStderr();
    EXPECT_EQ(AskCompositor(), Compositor::Unknown) << (c.display ? c.display : "no WAYLAND_DISPLAY");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (c.socket) {
      EXPECT_STREQ(std::getenv("WAYLAND_SOCKET"), c.socket);
    }
  }
  unsetenv("WAYLAND_SOCKET");
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace velmora::platform
